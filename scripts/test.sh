#!/usr/bin/env bash
# Builds the project twice (plain, and with AddressSanitizer + UBSan) and runs every test:
# unit and GL tests in both builds; end-to-end tests of the real binary and the test of the
# installed engine in the plain build. Both test runs keep two tests going at a time; the
# end-to-end tests that measure the game's pace run alone (RUN_SERIAL). Then the web build
# (scripts/web.sh): the unit tests compiled to WebAssembly under Node, and the page driven in
# headless Chromium, one browser at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# CPU time of this script's finished children (user + system, their own children included),
# in clock ticks, from /proc: the same count `times` prints, as one number.
children_cpu() {
  local stat
  read -r stat < /proc/$$/stat
  stat=${stat##*) }   # the fields after the command name
  read -r -a f <<< "$stat"
  echo $((f[13] + f[14]))
}
ticks=$(getconf CLK_TCK)
run_start=$SECONDS
phase_start=$SECONDS
phase_cpu=$(children_cpu)
# Ends the phase begun at the last call with its wall and CPU time.
phase_done() {
  local cpu
  cpu=$(children_cpu)
  echo "== $1: $((SECONDS - phase_start)) s wall, $(((cpu - phase_cpu) / ticks)) s CPU"
  phase_start=$SECONDS
  phase_cpu=$cpu
}
"$root/scripts/deps.sh"
phase_done "packages"
"$root/scripts/build.sh" build
phase_done "plain build"
"$root/scripts/build.sh" build-asan -DTARKVANE_SANITIZE=ON -DTARKVANE_BENCH=OFF
phase_done "sanitizer build"
# The sanitizer's tracking of dynamic thread-local blocks (through __tls_get_addr) can keep a
# stale block of the GL driver's threads whose bounds are garbage; the leak checker's scan of
# it then faults at exit. Without the tracking those blocks are plain heap blocks, still scanned.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's GL and X libraries are theirs, not ours.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
echo "== sanitizer build: unit, GL and fuzz tests"
(cd "$root/build-asan" && ctest --output-on-failure -LE e2e -j2)
phase_done "sanitizer tests"
echo "== plain build: all tests"
(cd "$root/build" && ctest --output-on-failure -j2)
phase_done "plain tests"
"$root/scripts/web.sh" --build-only
phase_done "web build"
echo "== web build: wasm unit tests and browser tests"
(cd "$root/build-web" && ctest --output-on-failure -L 'wasm|web')
phase_done "web tests"
echo "== total: $((SECONDS - run_start)) s wall, $(($(children_cpu) / ticks)) s CPU"
