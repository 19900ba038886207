#!/usr/bin/env bash
# Configures and builds one build tree: build.sh DIR [extra cmake args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
source "$root/scripts/lib/compiler_cache.sh"
launcher=()
compiler_cache && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Unity builds: sixteen sources compiled as one, so the headers they share (the standard library,
# GoogleTest, the engine's own) are read once a batch rather than once a file; this halves the
# compile time of a fresh build.
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DTARKVANE_UNITY_BUILD=ON "$@" >/dev/null
cmake --build "$root/$dir"
