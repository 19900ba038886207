#!/usr/bin/env bash
# The exact twin of the play-scene test: a committed recording of the play scene under Xvfb (Enter
# held once, then Escape answered Yes) replayed with --fast. The launched block registers in cell
# (4, 5) on tick 450 and the run ends on tick 631 with the recorded state, every time, whatever the
# machine's pace. The recording was made with
#   tarkvane --record tests/e2e/sessions/play_enter.session
# and must be made again when the game starts asking the system for other things: the replay then
# says where it left the recording and exits with 1.
source "$2/tests/e2e/common.sh" play_replay "$@"
log=$dir/replay.log
set +e
SDL_VIDEODRIVER=offscreen TARKVANE_HEADLESS_BOXES=1 \
  "$binary" --replay tests/e2e/sessions/play_enter.session --fast --digest 1 > "$log" 2> "$log.err"
code=$?
set -e
[[ $code -eq 0 ]] || fail "the replay ended with $code: $(cat "$log.err")"
# awk reads to the end: leaving early would end grep with SIGPIPE, a failure under pipefail.
arrival=$(grep -o -E 'x:4, z:5|tick [0-9]+ digest' "$log" | awk '/x:4/ { seen = 1 } seen && /^tick/ && !found { print $2; found = 1 }')
[[ "$arrival" == 450 ]] || fail "the block registered in cell (4, 5) on tick '${arrival}', not 450"
last=$(grep -o -E 'tick [0-9]+ digest [0-9a-f]+' "$log" | tail -n 1)
[[ "$last" == "tick 631 digest 34981c1d1cdc9583" ]] || fail "the replay ended with '$last'"
echo "play scene replayed: the block in cell (4, 5) on tick 450, the last tick's state as recorded"
