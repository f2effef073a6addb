#!/usr/bin/env bash
# Installs what is missing, builds the test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (OpenGL tests need the X server of xvfb-run).
# Prints the time of each step, so that a CI log shows where its time goes.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { printf '== %-12s %4d s\n' "$1" "$((SECONDS - start))"; start=$SECONDS; }
start=$SECONDS
bash scripts/deps.sh
step dependencies
cmake --preset ci
step configure
cmake --build --preset ci
step build
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --preset ci -j "$(nproc)"
step tests
