#!/bin/sh
# The cold-start benchmark on its own X display at 1600 x 900, without a window manager.
# Usage: bench/startup.sh [BUILD_DIR] [benchmark options]
set -eu
build=${1:-build-bench}
[ $# -gt 0 ] && shift
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
for _ in 1 2 3 4 5 6 7 8 9 10; do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.3
done
DISPLAY=$display "$build/quadrelo_startup_bench" "$@"
