#!/usr/bin/env bash
# The guide (docs/guide.md) against its code: each block of the guide marked <!-- guide:NAME -->
# is the region between `[guide:NAME]` and `[guide:end]` in examples/guide/, every region is
# quoted once, and the example builds against an install of this build alone and runs headless:
# a recorded session replays to the same digests, and the committed recording with key presses
# (examples/guide/keys.session) moves the octopus as it did when it was recorded. That recording
# was made under Xvfb with D held for a second, then W for 0.7 s:
#   guide --scene guide --ticks 300 --record keys.session --digest 300
# and must be made again when the engine starts asking the system for other things (the replay
# then says where it left the recording and exits with 1).
set -euo pipefail
build=$1 root=$2
guide=$root/docs/guide.md example=$root/examples/guide
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -f "$guide" ]] || fail "no guide at $guide"

# The marked regions of the sources, one file each, without their marker lines.
mkdir -p "$work/regions" "$work/quoted"
for source in "$example"/CMakeLists.txt "$example"/*.h "$example"/*.cpp; do
  awk -v out="$work/regions" -v src="${source##*/}" '
    match($0, /^[ \t]*(\/\/|#) \[guide:[a-z-]+\]$/) {
      name = $0; sub(/^.*\[guide:/, "", name); sub(/\]$/, "", name)
      if (name == "end") { if (!open) { print src ": [guide:end] outside a region"; exit 1 } open = 0; close(file); next }
      if (open) { print src ": [guide:" name "] inside [guide:" open "]"; exit 1 }
      file = out "/" name
      if ((getline probe < file) >= 0) { print src ": [guide:" name "] marked twice"; exit 1 }
      open = name; printf "" > file; next
    }
    open { print > file }
    END { if (open) { print src ": [guide:" open "] never ends"; exit 1 } }' "$source" || fail "markers in $source"
done
# The marked blocks of the guide: the fenced block right after each marker.
awk -v out="$work/quoted" '
  match($0, /^<!-- guide:[a-z-]+ -->$/) { name = $0; sub(/^<!-- guide:/, "", name); sub(/ -->$/, "", name); next }
  name && /^```/ && !inside { inside = 1; file = out "/" name; printf "" > file; next }
  inside && /^```$/ { inside = 0; close(file); name = ""; next }
  inside { print > file }' "$guide"
regions=$(ls "$work/regions") quoted=$(ls "$work/quoted")
[[ -n "$regions" ]] || fail "no marked region in $example"
[[ "$regions" == "$quoted" ]] || fail "regions in the sources: $(echo $regions); blocks in the guide: $(echo $quoted)"
for name in $regions; do
  diff -u "$work/regions/$name" "$work/quoted/$name" > "$work/diff.txt" ||
    fail "the guide's block '$name' is not the code in examples/guide: $(cat "$work/diff.txt")"
done

# The example against the installed engine: only the prefix finds the package.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.txt" || fail "install: $(cat "$work/install.txt")"
env -u CMAKE_PREFIX_PATH cmake -S "$example" -B "$work/game" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF > "$work/configure.txt" 2>&1 ||
  fail "configure: $(cat "$work/configure.txt")"
cmake --build "$work/game" -j2 > "$work/build.txt" 2>&1 || fail "build: $(cat "$work/build.txt")"
game=$work/game/guide

# What the guide's scene reads, and nothing more: the octopus and its textures, the billboard's
# and the sprite's textures, and the debug overlay's graph background.
data=$work/assets/data
mkdir -p "$data/MODEL" "$data/TEXTURE" "$work/run"
cp "$root/data/MODEL/octupas.x" "$data/MODEL/"
cp "$root"/data/TEXTURE/{octupas.jpg,octupas_eye.jpg,background.jpg,draw00.png,demo_icon.png} "$data/TEXTURE/"
cd "$work/run"
# Runs the game headless with the data root given by --data; its output in $1.out and $1.err.
run() {
  local name=$1 status=0
  shift
  SDL_VIDEODRIVER=offscreen TARKVANE_HEADLESS_BOXES=1 LIBGL_ALWAYS_SOFTWARE=1 \
    timeout 120 "$game" --data "$data" "$@" > "$name.out" 2> "$name.err" || status=$?
  ((status == 0)) || fail "$name: the game exited with $status: $(cat "$name.err")"
  ! grep -E "refused|ERROR" "$name.err" || fail "$name: the game could not read all it needs"
}
digests() { grep -E '^tick [0-9]+ digest [0-9a-f]+$' "$1" || true; }

run record --scene guide --ticks 120 --record s.session --digest 60
grep -qF "guide: data/MODEL/octupas.x loaded" record.out || fail "no model: $(cat record.out)"
grep -qF "guide: quitting after 120 ticks" record.out || fail "no quit after 120 ticks: $(cat record.out)"
[[ $(digests record.out | wc -l) == 2 ]] || fail "not two digests in 120 ticks: $(cat record.out)"
run replay --replay s.session --fast --digest 60
[[ "$(digests replay.out)" == "$(digests record.out)" ]] ||
  fail "the replay's digests differ: $(digests record.out) / $(digests replay.out)"

run keys --replay "$example/keys.session" --fast --digest 300 --ticks 300
grep -qF "guide: quitting after 300 ticks, the octopus at x 17.00 z 11.75" keys.out ||
  fail "the recorded keys did not move the octopus as recorded: $(cat keys.out)"
[[ "$(digests keys.out)" == "tick 300 digest 4c3fdb687c2661ad" ]] || fail "the keys' replay ended with $(digests keys.out)"
"$game" --help | grep -qE "^  guide +the octopus" || fail "--help does not list the guide's scene"
echo "the guide's code as quoted, built against the install, replayed to its digests: ok"
