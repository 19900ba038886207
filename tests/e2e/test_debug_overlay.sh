#!/usr/bin/env bash
# The real game under Xvfb: the console banner on standard output, data/log.txt emptied at start,
# and the status overlay at the top left, read back from a screenshot with OCR.
source "$2/tests/e2e/common.sh" debug_overlay "$@"

xs_start
echo "left over from an earlier run" > data/log.txt
"$binary" > "$dir/stdout.txt" 2> "$dir/stderr.txt" &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window"
sleep 3  # past the first half-second measurement of the tick rate

[[ -f data/log.txt && ! -s data/log.txt ]] || fail "data/log.txt is not empty after start"
grep -q -- "-- Start DebugConsole --" "$dir/stdout.txt" || fail "no console banner: $(head -c 300 "$dir/stdout.txt")"

read -r x y <<< "$(xwininfo -id "$win" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')"
xs_shot "$dir/screen.png"
convert "$dir/screen.png" -crop "420x64+$x+$y" -resize 300% -colorspace Gray -threshold 80% -negate "$dir/overlay.png"
text=$(tesseract "$dir/overlay.png" stdout --psm 6 2>/dev/null)
echo "$text"
grep -q "Tarkvane" <<< "$text" || fail "no title in the overlay"
grep -q "Mouse X:" <<< "$text" || fail "no mouse line in the overlay"
fps=$(sed -n 's/.*FPS *: *\([0-9][0-9]*\).*/\1/p' <<< "$text" | head -n 1)
[[ -n "$fps" ]] || fail "no frame rate in the overlay"
# Counted over half a second, 62.5 ticks a second read as 62 or, when a tick falls on both ends
# of the half second, 64.
(( fps >= 50 && fps <= 64 )) || fail "frame rate $fps is not near 62"

xs_keys "$win" Escape
xs_box_click_first "$title"
wait $game
echo "banner, log file and overlay: ok"
