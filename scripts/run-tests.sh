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
# The compilers (of the build, and of the test that compiles each file alone) take their memory
# from glibc's allocator in transparent huge pages: a compile of one test executable's file
# page-faulted 11 thousand times instead of 151 thousand, and a cold build took 1,856 instead of
# 2,036 CPU seconds (the sanitized test programs use the sanitizer's allocator, which ignores
# this).
export GLIBC_TUNABLES="glibc.malloc.hugetlb=1${GLIBC_TUNABLES:+:$GLIBC_TUNABLES}"
cmake --build --preset ci
step build
# intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 takes a dynamic TLS block that happens
# to start 16 bytes into a page for an old glibc's block with a header, reads a start and a size
# from the allocator's data before it, and the leak check's tracer then dies reading that range
# ("Tracer caught signal 11"). Without the interception the check scans no range of its own for
# dynamic TLS (that can only report more, never hide a leak); the suite reports nothing more.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Where the test step's time goes: each test process and each program session notes what it took
# into this folder (tests/support/test_times.h), CTest each entry's wall time; the summary is
# printed at the end of the step, whether the tests passed or not.
times=$PWD/build/ci/Testing/Times
rm -rf "$times"
mkdir -p "$times"
export PELMORAX_TEST_TIMES=$times
# Two CTest slots a core: a test that computes takes two, a program session, which mostly waits,
# one (cmake/Pelmorax.cmake), so that two sessions share a core.
status=0
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --preset ci -j "$((2 * $(nproc)))" --output-junit "$times/ctest.xml" || status=$?
python3 scripts/test-times.py "$times/ctest.xml" "$times" || true
step tests
exit "$status"
