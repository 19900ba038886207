#!/usr/bin/env bash
# A real fuzzing session: builds the fuzz targets with clang and libFuzzer (build-fuzz/) and runs
# each for a number of executions, starting from a copy of its committed corpus.
#   scripts/fuzz.sh [RUNS [TARGET...]]   (RUNS default 1000000; targets default: all)
# Prints each target's executions; a crash stops with the reproducer under build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000000}
shift || true
"$root/scripts/deps.sh"
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DTARKVANE_FUZZ=ON -DTARKVANE_BENCH=OFF -DBUILD_TESTING=OFF
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "${source%_fuzz.cpp}")"); done
fi
export SDL_VIDEODRIVER=offscreen TARKVANE_HEADLESS_BOXES=1
for name in "${targets[@]}"; do
  work="$root/build-fuzz/corpus/$name"
  findings="$root/build-fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  cp -n "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "== $name: $runs runs"
  (cd "$root" && "$root/build-fuzz/fuzz/${name}_fuzz" -runs="$runs" -rss_limit_mb=2048 -timeout=10 \
     -artifact_prefix="$findings/" -print_final_stats=1 "$work" 2>&1 | grep -E '^(stat::number_of_executed_units|==|SUMMARY|Done)' || true)
done
