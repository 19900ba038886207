# Where the play scene's things show on the 1280 x 720 window, and how to tell them apart in a
# screenshot (sourced by the end-to-end tests that watch the play scene).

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

# Runs the game command after $3 in folder $1 (boxes headless), waits for its window, takes a
# screenshot as $2 two seconds in and stops the game; its output goes to $2.log.
shoot_game_in() {
  local folder=$1 shot=$2 win
  shift 2
  env -C "$folder" TARKVANE_HEADLESS_BOXES=1 "$@" > "$shot.log" 2>&1 &
  game=$!
  win=$(xs_wait_window "$title" 30) || fail "no window: $(cat "$shot.log")"
  sleep 2
  import -window "$win" "$shot"
  kill "$game"
  wait "$game" || true
  game=""
}

# The play scene's first model (the octopus, then the two scallops) without its textures' warm
# colours in screenshot $1, or nothing when all three are textured.
untextured_model() {
  local model x y
  for model in "0 0 0" "50 0 0" "-50 0 0"; do
    read -r x y <<< "$(project $model)"
    (( $(count_warm "$1" "$x" "$y" 24 24) > 60 )) || { echo "$model"; return; }
  done
}

# Holds Enter in window $1 and waits (up to 40 s) for the launched block to arrive in the cell
# beside the fixed model, taking screenshots as $2. The block needs 450 ticks (7.2 s at full
# rate) to get there, so its arrival shows that the game ticks.
wait_block_beside_model() {
  local nx ny second
  read -r nx ny <<< "$(project 5 0 0)"
  xs_hold_key "$1" Return
  for second in $(seq 1 40); do
    sleep 1
    import -window "$1" "$2"
    (( $(count_warm "$2" "$nx" "$ny" 16 16) > 80 )) && return 0
  done
  return 1
}
