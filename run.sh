#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample Data/ folder and starts QUADRELO.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

quadrelo_install_packages
quadrelo_configure build
cmake --build build -j "$(nproc)" --target quadrelo sample_data

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "QUADRELO needs a graphical display: set DISPLAY or WAYLAND_DISPLAY (for example run it under xvfb-run)." >&2
  exit 2
fi
exec ./build/quadrelo "$@"
