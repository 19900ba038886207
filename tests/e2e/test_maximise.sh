#!/usr/bin/env bash
# The game window has a maximise box. Maximised under Xvfb + openbox, it shows the whole
# 1280 x 720 picture stretched over the larger client area: the grid keeps its place relative to
# the client area and grows with it in both directions. The cursor still reads in picture
# coordinates: the client area's centre is (640, 360) and its bottom-right pixel (1279, 719).
source "$2/tests/e2e/common.sh" maximise "$@"
probe=${TARKVANE_INPUT_PROBE:?the input probe binary}
fail() { echo "FAIL: $*" >&2; echo "kept in $dir" >&2; trap - EXIT; kill $game 2>/dev/null; xs_stop; exit 1; }

# Client size of window $1 as "W H".
client_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'; }

# Asks the window manager to maximise window $1 and waits until the client area has grown;
# prints its new size.
maximise() {
  local i w h
  wmctrl -i -r "$1" -b add,maximized_vert,maximized_horz
  for i in $(seq 1 50); do
    read -r w h <<< "$(client_size "$1")"
    (( w > 1280 && h > 720 )) && { echo "$w $h"; return 0; }
    sleep 0.1
  done
  return 1
}

# Bounding box "X Y W H" of the grid lines (dark pixels) in screenshot $1 of a W x H client
# area ($2 $3). The region searched is the grid's part of the 1280 x 720 picture, scaled to the
# client area: the blocks beside the grid and the overlays stay out of it.
grid_box() {
  local left=$(( 420 * $2 / 1280 )) top=$(( 150 * $3 / 720 ))
  local box
  box=$(convert "$1" -crop "$(( 440 * $2 / 1280 ))x$(( 450 * $3 / 720 ))+$left+$top" +repage \
    -colorspace Gray -threshold 40% -format '%@' info:)
  sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\3 \4 \1 \2/' <<< "$box" |
    awk -v l="$left" -v t="$top" '{ print $1 + l, $2 + t, $3, $4 }'
}

# True when $1 / $2 is within 3 % of $3 / $4.
same_ratio() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN { r = (a / b) / (c / d); exit !(r > 0.97 && r < 1.03) }'; }

xs_start

# The picture.
"$binary" > "$dir/game.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
sleep 2
import -window "$win" "$dir/window.png"
read -r x0 y0 w0 h0 <<< "$(grid_box "$dir/window.png" 1280 720)"
echo "grid in the 1280 x 720 window: ${w0}x${h0} at ($x0, $y0)"
(( w0 > 200 && h0 > 200 )) || fail "no grid in the 1280 x 720 window"
read -r W H <<< "$(maximise "$win")" || fail "the window manager did not maximise the window"
sleep 1
import -window "$win" "$dir/maximised.png"
read -r x1 y1 w1 h1 <<< "$(grid_box "$dir/maximised.png" "$W" "$H")"
echo "grid in the maximised ${W} x ${H} window: ${w1}x${h1} at ($x1, $y1)"
same_ratio "$w1" "$W" "$w0" 1280 || fail "the grid is ${w1} wide in ${W}, ${w0} in 1280: not stretched"
same_ratio "$h1" "$H" "$h0" 720 || fail "the grid is ${h1} high in ${H}, ${h0} in 720: not stretched"
same_ratio "$(( 2 * x1 + w1 ))" "$W" "$(( 2 * x0 + w0 ))" 1280 || fail "the grid moved across"
same_ratio "$(( 2 * y1 + h1 ))" "$H" "$(( 2 * y0 + h0 ))" 720 || fail "the grid moved up or down"
(( (2 * x1 + w1 - W) ** 2 <= 64 )) || fail "the grid's centre is not the client area's centre across"
kill $game
wait $game 2>/dev/null || true

# The cursor, through the input probe (the same application with a scene that prints it).
"$probe" > "$dir/probe.log" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no probe window"
read -r W H <<< "$(maximise "$win")" || fail "the window manager did not maximise the probe window"
sleep 0.5
# Moves the pointer to client pixel ($1, $2); true when the probe then reports position $3.
reads_at() {
  local before
  before=$(wc -l < "$dir/probe.log")
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.3
  tail -n +"$(( before + 1 ))" "$dir/probe.log" | grep -q "position $3$"
}
xdotool mousemove --window "$win" 10 10
sleep 0.3
reads_at $(( W / 2 )) $(( H / 2 )) "640 360" || fail "the client area's centre does not read (640, 360)"
reads_at $(( W - 1 )) $(( H - 1 )) "1279 719" || fail "the bottom-right pixel does not read (1279, 719)"
kill $game
echo "maximised window: stretched picture and cursor in picture coordinates: ok"
