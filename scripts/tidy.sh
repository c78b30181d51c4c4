#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over the program's sources in a
# configured build folder; exits non-zero on any finding.
# Usage: scripts/tidy.sh [BUILD_DIR] [PATH_REGEX]   (defaults: build, every file under src/ and tools/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build}"
filter="${2:-^$root/(src|tools)/}"
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "tidy: $build/compile_commands.json is missing; configure with ./test.sh or ./run.sh first" >&2
  exit 2
fi
command -v run-clang-tidy >/dev/null || { echo "tidy: run-clang-tidy is missing; scripts/setup.sh installs it" >&2; exit 2; }
# The generated sources (moc, resources) must exist for the files that include them.
cmake --build "$build" >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$filter" >"$out" 2>&1 || status=$?
grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-?[0-9]* .*-quiet' "$out" || true
[[ $status -eq 0 ]] && echo "tidy: clean"
exit "$status"
