#!/usr/bin/env bash
# The real game under Xvfb started with --scene demo: the video screen at the upper right
# plays. Of two screenshots a second apart, the video's rectangle differs, and nothing else does
# apart from the debug overlay's own text (its frame rate).
source "$2/tests/e2e/common.sh" video "$@"
# The same over the whole window with the rectangle X0 Y0 X1 Y1 and the overlay's text lines
# blacked out in both.
changed_outside() {
  local mask=(-fill black -draw "rectangle $3,$4 $5,$6" -draw "rectangle 0,0 $overlay_right,$overlay_bottom")
  convert "$1" "${mask[@]}" "$dir/masked_a.png"
  convert "$2" "${mask[@]}" "$dir/masked_b.png"
  compare -metric AE -fuzz 6% "$dir/masked_a.png" "$dir/masked_b.png" null: 2>&1 | sed -E 's/[^0-9].*//' || true
}

# The video sprite (0.72, 0.36) sized 0.32 x 0.24 at view depth 1: 200 x 150 pixels centred on
# (1089, 135); its edges are filtered, so a margin of 3 pixels belongs to it.
vx=1089 vy=135 vw=200 vh=150
x0=$((vx - vw / 2 - 3)) y0=$((vy - vh / 2 - 3)) x1=$((vx + vw / 2 + 3)) y1=$((vy + vh / 2 + 3))
# The debug overlay's three lines at the top left (title, frame rate, mouse).
overlay_right=420 overlay_bottom=56

xs_start
"$binary" --scene demo > "$dir/game.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"

# The scene is drawn once the sky shows above the tank, and the video's first frame once the sky
# no longer shows through the video's rectangle.
shown=0
for i in $(seq 1 150); do
  xs_still "$game" "$win" "$dir/first.png"
  (( $(count_not_grey "$dir/first.png" 640 120 200 100) == 0 &&
     $(count_not_grey "$dir/first.png" $vx $vy $((vw - 10)) $((vh - 10))) > 25000 )) && { shown=1; break; }
  sleep 0.2
done
(( shown )) || fail "no video at ($vx, $vy)"

# A second apart the video has moved on (retried: a starved game may not have ticked).
moved=0
for attempt in $(seq 1 10); do
  xs_still "$game" "$win" "$dir/a.png"
  sleep 1
  xs_still "$game" "$win" "$dir/b.png"
  inside=$(xs_changed_in "$dir/a.png" "$dir/b.png" $((vx - vw / 2)) $((vy - vh / 2)) $vw $vh)
  (( inside > 3000 )) && { moved=1; break; }
done
(( moved )) || fail "the video did not change in a second ($inside pixels)"
outside=$(changed_outside "$dir/a.png" "$dir/b.png" $x0 $y0 $x1 $y1)
(( outside == 0 )) || fail "$outside pixels changed outside the video"

kill -0 $game || fail "the game ended"
grep -q "ERROR\|video " "$dir/game.log" && fail "the demo reported an error: $(grep "ERROR\|video " "$dir/game.log" | head -n 3)"
echo "demo video: ok ($inside pixels of the video changed in a second, none elsewhere)"
