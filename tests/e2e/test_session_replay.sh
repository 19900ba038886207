#!/usr/bin/env bash
# A play-scene session recorded under Xvfb with real key presses (Enter, W A S D), mouse moves and
# clicks and an Escape answered No, then ended with Escape and Yes, replays with --fast to the same
# state digests tick for tick: the block registers in cell (4, 5) at the recorded tick, and the
# replay ends with the recording's exit code. A title-scene run replays to the same digests
# through the scallops' meeting and the ink burst. A truncated file, random bytes and a recording of
# another version are refused before the first tick with their reasons and exit code 2.
source "$2/tests/e2e/common.sh" session "$@"

xs_start
"$binary" --record "$dir/play.session" --digest 1 > "$dir/record.log" 2> "$dir/record.err" &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
sleep 1
for key in w a s d; do xs_hold_key "$win" "$key"; done
read -r wx wy <<< "$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')"
xdotool mousemove $((wx + 300)) $((wy + 200)) click 1 mousemove $((wx + 700)) $((wy + 500)) click 3
xs_keys "$win" Escape
xs_box_return "$title" || fail "Escape asked nothing"
sleep 0.5
kill -0 $game 2>/dev/null || fail "Escape + No ended the game"
wait_block_beside_model "$win" "$dir/after.png" || fail "the block did not come beside the fixed model"
xs_keys "$win" Escape
xs_box_click_first "$title" || fail "no box to answer Yes"
set +e
wait $game
code=$?
set -e
[[ $code -eq 0 ]] || fail "the recorded run ended with $code"

set +e
"$binary" --replay "$dir/play.session" --fast --digest 1 > "$dir/replay.log" 2> "$dir/replay.err"
code=$?
set -e
[[ $code -eq 0 ]] || fail "the replay ended with $code: $(cat "$dir/replay.err")"
# The debug console's lines may lack their line break, so the digests are picked out of the text.
digests() { grep -o -E 'tick [0-9]+ digest [0-9a-f]+' "$1"; }
digests "$dir/record.log" > "$dir/record.digests"
digests "$dir/replay.log" > "$dir/replay.digests"
ticks=$(wc -l < "$dir/record.digests")
(( ticks > 300 )) || fail "only $ticks ticks recorded"
cmp -s "$dir/record.digests" "$dir/replay.digests" || fail "the replay's digests differ: $(diff "$dir/record.digests" "$dir/replay.digests" | head -4)"
# The tick whose update put the block into cell (4, 5): the first digest after its grid line.
arrival() { grep -o -E 'x:4, z:5|tick [0-9]+ digest' "$1" | awk '/x:4/ { seen = 1 } seen && /^tick/ && !found { print $2; found = 1 }'; }
recorded=$(arrival "$dir/record.log")
[[ -n "$recorded" ]] || fail "the block never registered in cell (4, 5)"
[[ "$(arrival "$dir/replay.log")" == "$recorded" ]] || fail "the replayed block reached cell (4, 5) at another tick"
echo "recorded $ticks ticks; the block reached cell (4, 5) at tick $recorded in both runs"

# The title scene: its run ended by SIGTERM (a confirmed quit, recorded like any other). The
# scallops meet on update 191 and the burst's 1000 smoke particles take their directions from the
# recorded time seed; the digests hold the meeting count and every living particle.
"$binary" --scene title --record "$dir/title.session" --digest 1 > "$dir/title_record.log" 2>&1 &
game=$!
xs_wait_window "$title" 30 > /dev/null || fail "no title window"
for _ in $(seq 1 900); do
  (( $(digests "$dir/title_record.log" | wc -l) > 196 )) && break
  sleep 0.1
done
kill -TERM $game
set +e
wait $game
set -e
set +e
"$binary" --replay "$dir/title.session" --fast --digest 1 > "$dir/title_replay.log" 2> "$dir/title_replay.err"
code=$?
set -e
[[ $code -eq 0 ]] || fail "the title replay ended with $code: $(cat "$dir/title_replay.err")"
digests "$dir/title_record.log" > "$dir/title_record.digests"
digests "$dir/title_replay.log" > "$dir/title_replay.digests"
ticks=$(wc -l < "$dir/title_record.digests")
(( ticks > 196 )) || fail "the title recording stops at tick $ticks, before the burst is 5 ticks old"
cmp -s "$dir/title_record.digests" "$dir/title_replay.digests" || fail "the title replay's digests differ"
echo "title scene: $ticks ticks with the meeting and the burst replayed to the same digests"

refused() {
  local file=$1 says=$2 code
  set +e
  "$binary" --replay "$file" > "$dir/refused.log" 2>&1
  code=$?
  set -e
  [[ $code -eq 2 ]] || fail "$file: exit code $code, not 2"
  grep -q "$says" "$dir/refused.log" || fail "$file: '$(cat "$dir/refused.log")' does not say '$says'"
  grep -q 'tick [0-9]* digest' "$dir/refused.log" && fail "$file: ticks ran"
  return 0
}
size=$(stat -c %s "$dir/play.session")
head -c $((size / 2)) "$dir/play.session" > "$dir/truncated.session"
refused "$dir/truncated.session" "truncated"
head -c 4096 /dev/urandom > "$dir/random.session"
refused "$dir/random.session" "not a Tarkvane session recording"
# The header holds the magic (8 bytes), the format (2), then the program version's length and text.
cp "$dir/play.session" "$dir/other.session"
printf '0.99' | dd of="$dir/other.session" bs=1 seek=11 conv=notrunc status=none
refused "$dir/other.session" "made by Tarkvane version 0.99; this is version 1.01"
echo "session record and replay: ok"
