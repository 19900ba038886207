#!/usr/bin/env bash
# The real game started with --scene gltest under Xvfb: the OpenGL back-end shows the figure at
# the centre where the test scene's camera puts the origin, the figure turns between two
# screenshots, the rest of the picture stays grey, and Escape still asks to quit (Yes ends the
# game with exit code 0).
source "$2/tests/e2e/common.sh" gl "$@"

xs_start
"$binary" --scene gltest > "$dir/game.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
sleep 2
import -window "$win" "$dir/first.png"
sleep 1
import -window "$win" "$dir/second.png"

# The camera at (0, 1, 5) looks at the origin: the figure (2.4 units tall) stands around the
# centre of the picture; the corners and the far left and right stay the clear grey.
(( $(count_not_grey "$dir/first.png" 640 360 120 300) > 3000 )) || fail "no figure at the centre"
(( $(count_not_grey "$dir/first.png" 640 60 120 40) == 0 )) || fail "something above the figure's head"
(( $(count_not_grey "$dir/first.png" 150 360 200 600) == 0 )) || fail "the left of the picture is not grey"
(( $(count_not_grey "$dir/first.png" 1130 360 200 600) == 0 )) || fail "the right of the picture is not grey"

# Over a second (about 60 draws, 60 degrees) the figure's outline and colours change.
changed=$(compare -metric AE -crop 400x500+440+110 "$dir/first.png" "$dir/second.png" null: 2>&1 || true)
(( ${changed%% *} > 500 )) || fail "the figure did not turn (only $changed pixels changed)"

xs_keys "$win" Escape
xs_box_click_first "$title" || fail "Escape asked nothing"
for _ in $(seq 1 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "Yes did not end the game"
set +e
wait $game
code=$?
set -e
(( code == 0 )) || fail "exit code $code"
grep -q "OBJ " "$dir/game.log" && fail "the figure was refused: $(grep 'OBJ ' "$dir/game.log")"
echo "OpenGL test scene: ok"
