#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Under CI the tests run with
# AddressSanitizer and UndefinedBehaviorSanitizer and warnings are errors.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

quadrelo_install_packages
if [ "${CI:-}" = "true" ]; then
  scripts/check-format.sh
  dir=build-ci
  quadrelo_configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DQUADRELO_SANITIZE=ON -DQUADRELO_WERROR=ON -DQUADRELO_BENCH=ON
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build
  quadrelo_configure "$dir"
fi
cmake --build "$dir" -j "$(nproc)"
quadrelo_fetch_fixtures "$dir"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
