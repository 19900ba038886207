#!/usr/bin/env bash
# The real game under Xvfb shows the play scene: the grid lines where the camera puts them, the
# fixed model at the centre and the launched block at (50, 0, 0). After Enter the block slides
# toward -x and stops in the cell beside the fixed model, and the "map data" overlay at the top
# right shows a 2 next to the 1.
source "$2/tests/e2e/common.sh" play "$@"

xs_start
"$binary" > "$dir/game.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
sleep 2
import -window "$win" "$dir/start.png"

# Every grid line crosses its cells' borders where the camera puts it; cell centres stay grey.
for k in 0 1 2 3 4 5 6 7 8 9; do
  edge=$(awk -v k="$k" 'BEGIN { print -22.5 + 5 * k }')
  read -r x y <<< "$(project -12.5 0 "$edge")"
  (( $(count_dark "$dir/start.png" "$x" "$y" 3 5) > 0 )) || fail "no line along x at z = $edge ($x, $y)"
  read -r x y <<< "$(project "$edge" 0 12.5)"
  (( $(count_dark "$dir/start.png" "$x" "$y" 5 3) > 0 )) || fail "no line along z at x = $edge ($x, $y)"
done
for cell in "-20 20" "20 -20" "-10 -15"; do
  read -r x y <<< "$(project ${cell% *} 0 ${cell#* })"
  (( $(count_not_grey "$dir/start.png" "$x" "$y" 9 9) == 0 )) || fail "cell centre ($cell) is not grey"
done
(( $(count_not_grey "$dir/start.png" 640 640 200 100) == 0 )) || fail "the picture below the grid is not grey"

read -r mx my <<< "$(project 0 0 0)"
read -r bx by <<< "$(project 50 0 0)"
read -r nx ny <<< "$(project 5 0 0)"
read -r sx sy <<< "$(project -50 0 0)"
(( $(count_warm "$dir/start.png" "$mx" "$my" 24 24) > 60 )) || fail "no fixed model at the centre"
(( $(count_warm "$dir/start.png" "$bx" "$by" 24 24) > 100 )) || fail "no block at (50, 0, 0)"
(( $(count_warm "$dir/start.png" "$sx" "$sy" 24 24) > 100 )) || fail "no block at (-50, 0, 0)"
(( $(count_warm "$dir/start.png" "$nx" "$ny" 16 16) == 0 )) || fail "the cell beside the fixed model is taken before Enter"
(( $(count_not_grey "$dir/start.png" 1205 9 140 16) > 30 )) || fail "no map data title at the top right"

# Enter, held for a few ticks; then a little longer to see that the block stays.
wait_block_beside_model "$win" "$dir/after.png" || true
sleep 1
import -window "$win" "$dir/after.png"

(( $(count_warm "$dir/after.png" "$bx" "$by" 40 40) == 0 )) || fail "the block is still at (50, 0, 0)"
(( $(count_warm "$dir/after.png" "$nx" "$ny" 16 16) > 80 )) || fail "no block in the cell beside the fixed model"
(( $(count_warm "$dir/after.png" "$mx" "$my" 24 24) > 60 )) || fail "the fixed model is gone"
(( $(count_warm "$dir/after.png" "$sx" "$sy" 24 24) > 100 )) || fail "the other block moved"
read -r px py <<< "$(project 10 0 0)"
(( $(count_warm "$dir/after.png" "$px" "$py" 8 20) == 0 )) || fail "the block went past the cell beside the fixed model"

# The overlay's nine rows of nine codes (rows 18 pixels apart from y = 22, codes 16 pixels
# apart from x = 1144): only the fifth row changed, and only where its sixth code is drawn
# (a 2 beside the 1, which stays as it was).
differs() { [[ "$(compare -metric AE -crop "$3" "$1" "$2" null: 2>&1 || true)" != "0" ]]; }
for row in 0 1 2 3 5 6 7 8; do
  differs "$dir/start.png" "$dir/after.png" "150x14+1140+$((20 + 18 * row))" && fail "map row $row changed"
done
differs "$dir/start.png" "$dir/after.png" "10x14+1206+92" && fail "the fixed model's code changed"
differs "$dir/start.png" "$dir/after.png" "10x14+1222+92" || fail "no new code beside the fixed model's"
grep -q "注意" "$dir/game.log" && fail "the device fell back to a slower context"
echo "play scene: ok"
