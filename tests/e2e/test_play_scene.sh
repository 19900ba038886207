#!/usr/bin/env bash
# The real game under Xvfb shows the play scene: the grid lines where the camera puts them, the
# fixed model at the centre and the launched block at (50, 0, 0). After Enter the block slides
# toward -x and stops in the cell beside the fixed model, and the "map data" overlay at the top
# right shows a 2 next to the 1.
set -euo pipefail
binary=$1 root=$2
source "$root/scripts/xsession.sh"
title="Tarkvane!! ver1.01"
dir=$(mktemp -d /tmp/tarkvane_e2e_play.XXXXXX)
fail() { echo "FAIL: $*" >&2; echo "screenshots kept in $dir" >&2; trap - EXIT; kill $game 2>/dev/null; xs_stop; exit 1; }

# Screen position of world point (x, y, z) under the play camera: eye (0, 100, -25) looking at
# the origin with +z up, 60 degrees vertical, 16:9, on the 1280 x 720 window.
project() {
  awk -v x="$1" -v y="$2" -v z="$3" 'BEGIN {
    ey = 100; ez = -25; len = sqrt(ey * ey + ez * ez)
    fy = -ey / len; fz = -ez / len              # viewing direction
    ux = 0; uy = fz; uz = -fy                    # camera up: (0, 0, 1) made perpendicular
    px = x; py = y - ey; pz = z - ez
    depth = py * fy + pz * fz
    right = px; up = py * uy + pz * uz
    f = 1 / (sin(3.14159265 / 6) / cos(3.14159265 / 6))
    printf "%d %d\n", 640 + f / (16 / 9) * right / depth * 640 + 0.5, 360 - f * up / depth * 360 + 0.5
  }'
}

# Pixels of the W x H box centred on (X, Y) as "r g b" lines.
box_pixels() {
  convert "$1" -crop "$4x$5+$(($2 - $4 / 2))+$(($3 - $5 / 2))" +repage -depth 8 txt:- |
    sed -nE 's/^[0-9]+,[0-9]+: *\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/p'
}
# How many pixels of the box are not the grey background.
count_not_grey() { box_pixels "$@" | awk '!($1 == 192 && $2 == 192 && $3 == 192) { n++ } END { print n + 0 }'; }
# How many pixels of the box are warm (red clearly above blue): the models' colours.
count_warm() { box_pixels "$@" | awk '$1 > $3 + 60 { n++ } END { print n + 0 }'; }
# How many pixels of the box are dark: the grid lines.
count_dark() { box_pixels "$@" | awk '$1 + $2 + $3 < 240 { n++ } END { print n + 0 }'; }

xs_start
trap 'kill $game 2>/dev/null || true; xs_stop; rm -rf "$dir"' EXIT
cd "$root"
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

# Enter, held for a few ticks. The block needs 450 ticks (7.2 s at full rate) to reach the fixed
# model; wait for it there, then a little longer to see that it stays.
xs_hold_key "$win" Return
for second in $(seq 1 40); do
  sleep 1
  import -window "$win" "$dir/after.png"
  (( $(count_warm "$dir/after.png" "$nx" "$ny" 16 16) > 80 )) && break
done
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
