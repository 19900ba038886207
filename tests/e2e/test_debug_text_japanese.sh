#!/usr/bin/env bash
# Japanese printed through the on-screen debug text appears as its own glyphs, not as '?': the
# game application with a scene that prints it centred, read back from the screen with OCR.
source "$2/tests/e2e/common.sh" debug_text_japanese "$@"
probe=${TARKVANE_TEXT_PROBE:?the debug text probe binary}

xs_start
"$probe" > "$dir/stdout.txt" 2>&1 &
game=$!
win=$(xs_wait_window "$title" 30) || fail "no window"
sleep 2

read -r x y <<< "$(xwininfo -id "$win" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')"
xs_shot "$dir/screen.png"
# The line is centred in the 1280 x 720 client area: white text on the grey clear colour.
text=$(xs_read_japanese "$dir/screen.png" 400 40 $((x + 440)) $((y + 340)) -colorspace Gray -threshold 80% -negate)
echo "read: $text"
[[ "$text" == *日本語テキスト表示* ]] || fail "the debug text does not read as 日本語テキスト表示"
echo "Japanese debug text: ok"
