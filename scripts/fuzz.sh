#!/usr/bin/env bash
# A real fuzzing session: builds the fuzz targets with clang and libFuzzer (build-fuzz/), on zlib,
# libpng and libjpeg built with the same instrumentation (scripts/fuzz_libs.sh, kept in
# $TARKVANE_FUZZ_LIBS, by default ~/.cache/tarkvane/fuzz-libs), and runs each target for a number
# of executions, starting from a copy of its committed corpus.
#   scripts/fuzz.sh [RUNS [TARGET...]]   (RUNS default 1000000; targets default: all)
# Each input is held to $TARKVANE_FUZZ_TIMEOUT seconds (default 10) and 2048 MB.
# Prints each target's executions; a crash stops with the reproducer under build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000000}
shift || true
timeout=${TARKVANE_FUZZ_TIMEOUT:-10}
libs=${TARKVANE_FUZZ_LIBS:-$HOME/.cache/tarkvane/fuzz-libs}
"$root/scripts/deps.sh"
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
"$root/scripts/fuzz_libs.sh" "$libs"
# A build tree configured on other libraries keeps their pkg-config answers: start it afresh.
if [[ -f "$root/build-fuzz/CMakeCache.txt" ]] && ! grep -q "^libpng_LINK_LIBRARIES.*=$libs/" "$root/build-fuzz/CMakeCache.txt"; then
  rm "$root/build-fuzz/CMakeCache.txt"
fi
CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DTARKVANE_FUZZ=ON -DTARKVANE_FUZZ_LIBS="$libs" \
  -DTARKVANE_BENCH=OFF -DBUILD_TESTING=OFF
# The decoders' libraries are the instrumented ones: their code calls the sanitizers.
for check in png_fuzz:png_read_info jpeg_fuzz:jpeg_read_header; do
  binary="$root/build-fuzz/fuzz/${check%%:*}"
  calls=$(objdump -d --no-show-raw-insn --disassemble="${check#*:}" "$binary" | grep -cE 'call.*<__(asan|sanitizer_cov)' || true)
  [[ $calls -gt 0 ]] || { echo "${check#*:} in ${check%%:*} is not instrumented" >&2; exit 1; }
  echo "${check#*:} in ${check%%:*}: $calls sanitizer calls"
done
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "${source%_fuzz.cpp}")"); done
fi
export SDL_VIDEODRIVER=offscreen TARKVANE_HEADLESS_BOXES=1
# Leaks inside the system's GL, X and font libraries are theirs, as in the test suite.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
for name in "${targets[@]}"; do
  work="$root/build-fuzz/corpus/$name"
  findings="$root/build-fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  cp -n "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "== $name: $runs runs"
  # The game's debug console writes to standard output: closed, it costs nothing.
  (cd "$root" && "$root/build-fuzz/fuzz/${name}_fuzz" -runs="$runs" -rss_limit_mb=2048 -timeout="$timeout" \
     -close_fd_mask=1 -artifact_prefix="$findings/" -print_final_stats=1 "$work" 2>&1 |
     grep -E '^(stat::number_of_executed_units|==|SUMMARY|Done|game fuzz)' || true)
done
