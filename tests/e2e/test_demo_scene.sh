#!/usr/bin/env bash
# The real game under Xvfb started with --scene demo: the marker billboard floats above the
# tank's start; while W is held the tank drives away from the camera (up the screen) and the
# marker goes with it; the two interface sprites keep the same pixels meanwhile. Also --help
# lists the scene, and an unknown scene name exits with status 2.
source "$2/tests/e2e/common.sh" demo "$@"

# Screen position of world point (x, y, z) under the demo camera: eye (0, 14, -32) looking at
# (0, 3, 8) with +y up, 60 degrees vertical, 16:9, on the 1280 x 720 window (into sx, sy).
projection='function project(x, y, z,   fy, fz, len, uy, uz, py, pz, depth, up, f) {
    fy = 3 - 14; fz = 8 + 32; len = sqrt(fy * fy + fz * fz); fy /= len; fz /= len
    uy = fz; uz = -fy
    py = y - 14; pz = z + 32
    depth = py * fy + pz * fz; up = py * uy + pz * uz
    f = cos(3.14159265 / 6) / sin(3.14159265 / 6)
    sx = 640 + f / (16 / 9) * x / depth * 640; sy = 360 - f * up / depth * 360
  }'
demo_project() {
  awk -v x="$1" -v y="$2" -v z="$3" "$projection"' BEGIN { project(x, y, z); printf "%d %d\n", sx + 0.5, sy + 0.5 }'
}
# The world z at which the marker (7 units above the ground, x = 0) shows on screen row $1.
demo_marker_z() {
  awk -v row="$1" "$projection"' BEGIN {
    best = 0; error = 1e9
    for (z = 0; z <= 80; z += 0.05) { project(0, 7, z); d = sy - row; if (d < 0) d = -d; if (d < error) { error = d; best = z } }
    printf "%.2f\n", best
  }'
}
abs() { echo $(( $1 < 0 ? -($1) : $1 )); }
# Centre "x y count" of the box around the marker's amber pixels (the pin fills its quad from
# top to bottom) in the column the tank drives along.
marker_centre() {
  convert "$1" -crop 160x520+560+40 +repage -depth 8 txt:- |
    sed -nE 's/^([0-9]+),([0-9]+): *\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4 \5/p' |
    awk 'BEGIN { l = t = 1e9; r = b = -1 }
         $3 > 150 && $5 < 90 && $4 > 0.45 * $3 && $4 < 0.85 * $3 {
           if ($1 < l) l = $1; if ($1 > r) r = $1; if ($2 < t) t = $2; if ($2 > b) b = $2; n++ }
         END { if (n) printf "%d %d %d\n", 560 + (l + r) / 2 + 0.5, 40 + (t + b) / 2 + 0.5, n; else print "-1 -1 0" }'
}
# Pixels that differ (beyond a small tolerance) between two screenshots in the W x H box
# centred on (X, Y): arguments A B X Y W H.
changed() { xs_changed_in "$1" "$2" $(($3 - $5 / 2)) $(($4 - $6 / 2)) "$5" "$6"; }
count_red() { box_pixels "$@" | awk '$1 > 180 && $2 < 90 && $3 < 90 { n++ } END { print n + 0 }'; }
count_pale_blue() { box_pixels "$@" | awk '$3 > 200 && $2 > 170 && $1 > 120 && $1 < $3 - 20 { n++ } END { print n + 0 }'; }

"$binary" --help > "$dir/help.txt" || fail "--help exits $?"
grep -q "^  demo " "$dir/help.txt" || fail "--help does not list demo"
status=0
"$binary" --scene nosuch > /dev/null 2> "$dir/nosuch.txt" || status=$?
((status == 2)) || fail "an unknown scene exits with $status, not 2"
grep -q "unknown scene 'nosuch'" "$dir/nosuch.txt" || fail "the unknown scene is not named: $(cat "$dir/nosuch.txt")"

xs_start
"$binary" --scene demo > "$dir/game.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"

# The marker floats over the tank's start.
read -r mx0 my0 <<< "$(demo_project 0 7 0)"
found=0
for i in $(seq 1 120); do
  xs_still "$game" "$win" "$dir/before.png"
  read -r bx by bn <<< "$(marker_centre "$dir/before.png")"
  (( bn > 200 && $(abs $((bx - mx0))) <= 6 && $(abs $((by - my0))) <= 6 )) && { found=1; break; }
  sleep 0.1
done
(( found )) || fail "no marker at ($mx0, $my0) over the tank's start (found $bx $by, $bn pixels)"

# The sprites: the panel at the lower left with its pale rim, the compass at the lower right
# with its red needle, where their screen-plane places put them.
px=$((640 - 449)); py=622                   # panel (-0.72, -0.42): 312 x 156 pixels
cx=$((640 + 549)); cy=622                   # compass (0.88, -0.42): 137 x 137 pixels
(( $(count_pale_blue "$dir/before.png" $px $py 312 156) > 400 )) || fail "no panel at ($px, $py)"
(( $(count_red "$dir/before.png" $cx $cy 100 100) > 150 )) || fail "no compass at ($cx, $cy)"

# Drive ahead until the marker is well up the screen: held for a fixed time, W drives as far as
# the ticks in it, fewer on a loaded machine. Then wait for the picture to settle.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool keydown w
for i in $(seq 1 100); do
  sleep 0.1
  xs_still "$game" "$win" "$dir/driving.png"
  read -r x y n <<< "$(marker_centre "$dir/driving.png")"
  (( n > 0 && y < by - 30 )) && break
done
xdotool keyup w
ax=-1 ay=-1
for i in $(seq 1 60); do
  sleep 0.2
  xs_still "$game" "$win" "$dir/after.png"
  read -r x y n <<< "$(marker_centre "$dir/after.png")"
  (( n > 0 && x == ax && y == ay )) && break
  ax=$x ay=$y
done
(( ay >= 0 )) || fail "no marker after driving"
(( ay < by - 15 )) || fail "the marker did not move up the screen: row $by, then $ay"
(( $(abs $((ax - 640))) <= 4 )) || fail "the marker left the tank's column: x $ax"
z=$(demo_marker_z "$ay")
awk -v z="$z" 'BEGIN { exit !(z >= 2) }' || fail "the tank moved only to z $z"

# The tank left its start and stands under the moved marker.
read -r tx0 ty0 <<< "$(demo_project 0 1.2 0)"
read -r tx1 ty1 <<< "$(demo_project 0 1.2 "$z")"
(( $(changed "$dir/before.png" "$dir/after.png" $tx0 $ty0 60 30) > 600 )) || fail "the tank is still at its start ($tx0, $ty0)"
(( $(changed "$dir/before.png" "$dir/after.png" $tx1 $ty1 30 16) > 200 )) || fail "no tank under the marker at ($tx1, $ty1)"

# The sprites kept every pixel.
(( $(changed "$dir/before.png" "$dir/after.png" $px $py 312 156) == 0 )) || fail "the panel changed"
(( $(changed "$dir/before.png" "$dir/after.png" $cx $cy 137 137) == 0 )) || fail "the compass changed"

kill -0 $game || fail "the game ended"
grep -q "ERROR" "$dir/game.log" && fail "the demo reported an error: $(grep "ERROR" "$dir/game.log" | head -n 3)"
echo "demo scene: ok (the tank drove to z $z)"
