#!/usr/bin/env bash
# The real game under Xvfb started with --scene title: first the ground with the octopus at rest
# and no scallop near the centre; then the scallops met on both sides of the centre and the sky
# behind them darkened by the ink burst; later the octopus has left its resting place. Also the
# command line: --help lists the scenes, a bad scene or option exits 2 with a message.
source "$2/tests/e2e/common.sh" title "$@"

# Screen position of world point (x, y, z) under the title camera: eye (0, 6, -25) looking at
# (0, 4, -15), 60 degrees vertical at 4:3, stretched over the 1280 x 720 window.
title_project() {
  awk -v x="$1" -v y="$2" -v z="$3" 'BEGIN {
    fx = 0; fy = -2; fz = 10; len = sqrt(fy * fy + fz * fz); fy /= len; fz /= len
    ux = 0; uy = fz; uz = -fy
    px = x; py = y - 6; pz = z + 25
    depth = py * fy + pz * fz; up = py * uy + pz * uz
    f = 1 / (sin(3.14159265 / 6) / cos(3.14159265 / 6))
    printf "%d %d\n", 640 + f / (4 / 3) * px / depth * 640 + 0.5, 360 - f * up / depth * 360 + 0.5
  }'
}

# The command line, without a display.
"$binary" --help > "$dir/help.txt" || fail "--help exits $?"
for scene in play title null; do grep -q "^  $scene " "$dir/help.txt" || fail "--help does not list $scene"; done
for args in "--scene credits" "--scene" "--sceen title" "title"; do
  set +e
  "$binary" $args > "$dir/out.txt" 2> "$dir/err.txt"
  code=$?
  set -e
  (( code == 2 )) || fail "'$args' exits $code, not 2"
  grep -q "^tarkvane: " "$dir/err.txt" || fail "'$args' says nothing on standard error"
done

xs_start
"$binary" --scene title > "$dir/game.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"

read -r ox oy <<< "$(title_project 0 0.5 0)"
read -r lx ly <<< "$(title_project -10 2 0)"
read -r rx ry <<< "$(title_project 10 2 0)"
sky() { count_dark "$1" 640 120 300 60; }

# The first frames: grey sky over the ground, the octopus at rest, the scallops far outside.
# The very first frame is drawn before the smoke has turned lighting off for the frames after
# it, so with no light the ground and the octopus are dark: wait past it for the octopus.
for i in $(seq 1 100); do
  import -window "$win" "$dir/start.png"
  (( $(count_not_grey "$dir/start.png" 640 120 300 60) == 0 )) &&
    (( $(count_warm "$dir/start.png" "$ox" "$oy" 40 30) > 40 )) && break
  sleep 0.1
done
(( $(count_not_grey "$dir/start.png" 640 120 300 60) == 0 )) || fail "no grey sky at the start"
(( $(count_not_grey "$dir/start.png" 640 620 1200 150) > 170000 )) || fail "no ground at the start"
(( $(count_warm "$dir/start.png" "$ox" "$oy" 40 30) > 40 )) || fail "no octopus at rest at ($ox, $oy)"
(( $(count_warm "$dir/start.png" "$lx" "$ly" 60 40) == 0 )) || fail "a scallop is near the centre at the start"
(( $(count_warm "$dir/start.png" "$rx" "$ry" 60 40) == 0 )) || fail "a scallop is near the centre at the start"

# The meeting: ink darkens the sky, the scallops stand on both sides of the centre.
met=0
for i in $(seq 1 300); do
  import -window "$win" "$dir/met.png"
  (( $(sky "$dir/met.png") > 15000 )) && { met=1; break; }
  sleep 0.1
done
(( met )) || fail "no ink burst within 30 s"
(( $(count_warm "$dir/met.png" "$lx" "$ly" 60 40) > 1200 )) || fail "no scallop left of the centre"
(( $(count_warm "$dir/met.png" "$rx" "$ry" 60 40) > 1200 )) || fail "no scallop right of the centre"

# Later the octopus is no longer at rest: it rises one unit per tick, into and above the ink.
sleep 3
import -window "$win" "$dir/later.png"
(( $(count_warm "$dir/later.png" "$ox" "$oy" 40 30) == 0 )) || fail "the octopus is still at rest"
(( $(sky "$dir/later.png") > 15000 )) || fail "the ink is gone already"
kill -0 $game || fail "the game ended"
grep -q "ERROR\[" "$dir/game.log" && fail "the title world reported an error: $(grep "ERROR\[" "$dir/game.log" | head -n 3)"
echo "title scene: ok"
