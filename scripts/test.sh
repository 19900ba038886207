#!/usr/bin/env bash
# Builds the project twice (plain, and with AddressSanitizer + UBSan) and runs every test:
# unit and GL tests in both builds, end-to-end tests of the real binary in the plain build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
"$root/scripts/build.sh" build-asan -DTARKVANE_SANITIZE=ON -DTARKVANE_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's GL and X libraries are theirs, not ours.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
echo "== sanitizer build: unit and GL tests"
(cd "$root/build-asan" && ctest --output-on-failure -LE e2e -j2)
echo "== plain build: all tests"
(cd "$root/build" && ctest --output-on-failure)
