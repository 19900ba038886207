#!/usr/bin/env bash
# The wasm build's unit test list is every unit test file but those it leaves out by name: in a
# copy of the test tree's file names, a new unit test file is on the list and the files left out
# are not, and an entry naming a file that is gone stops the configure.
#   test_wasm_sources.sh REPO_ROOT CMAKE
set -euo pipefail
root=${1:?usage: test_wasm_sources.sh REPO_ROOT CMAKE}
cmake=${2:?usage: test_wasm_sources.sh REPO_ROOT CMAKE}
fail() { echo "FAIL: $*" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# The test files' names, empty, and a project that prints the lists tests/wasm/sources.cmake makes
# with this tree as its source: no compiler, no emscripten.
(cd "$root" && find tests/unit tests/wasm tests/support -name '*.cpp') | while read -r file; do
  mkdir -p "$tree/$(dirname "$file")" && touch "$tree/$file"
done
mkdir -p "$tree/tests/unit/newly_added"
touch "$tree/tests/unit/newly_added/new_test.cpp"
cat > "$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(wasm_sources_check NONE)
include("$root/tests/wasm/sources.cmake")
list(JOIN WASM_UNIT_SOURCES "\n" sources)
list(JOIN WASM_UNIT_EXCLUDED_FILES "\n" excluded)
file(WRITE \${PROJECT_BINARY_DIR}/sources.txt "\${sources}\n")
file(WRITE \${PROJECT_BINARY_DIR}/excluded.txt "\${excluded}\n")
CMAKE
"$cmake" -S "$tree" -B "$tree/build" >"$tree/configure.log" 2>&1 || fail "configure failed: $(cat "$tree/configure.log")"

grep -qx "$tree/tests/unit/newly_added/new_test.cpp" "$tree/build/sources.txt" ||
  fail "a new file under tests/unit/ is not among the wasm build's unit test sources"
for file in dom_key_codes_test.cpp gamepad_state_test.cpp; do
  grep -qx "$tree/tests/wasm/$file" "$tree/build/sources.txt" || fail "tests/wasm/$file is not among the sources"
done
[[ -s "$tree/build/excluded.txt" ]] || fail "no file is left out: the list was expected to name some"
kept=$(grep -Fxf "$tree/build/excluded.txt" "$tree/build/sources.txt" || true)
[[ -z "$kept" ]] || fail "files left out are still among the sources: $kept"

gone=$(head -n1 "$tree/build/excluded.txt")
rm "$gone"
if "$cmake" -S "$tree" -B "$tree/build" >"$tree/configure.log" 2>&1; then
  fail "configure passed with ${gone#"$tree/"} gone though it is left out by name"
fi
grep -q "which does not exist" "$tree/configure.log" || fail "the configure failed otherwise: $(cat "$tree/configure.log")"
echo "wasm unit test sources: $(grep -c . "$tree/build/sources.txt") files, a new one among them, $(grep -c . "$tree/build/excluded.txt") left out by name"
