#!/usr/bin/env bash
# The real game under Xvfb: the window's size and title, and the quit question answered with
# real key presses and clicks (Escape then Return keeps the game; Alt+F4 then Return keeps it;
# Escape then Yes ends it with exit code 0). The question's Japanese text must be legible: it is
# read back from the box with OCR.
source "$2/tests/e2e/common.sh" window_quit "$@"

xs_start
"$binary" > "$dir/game.log" 2>&1 &
game=$!

win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
read -r width height <<< "$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')"
[[ "$width" == 1280 && "$height" == 720 ]] || fail "client area ${width}x${height}"
sleep 1

xs_keys "$win" Escape
box=$(xs_wait_box "$title") || fail "Escape asked nothing"
read -r _ w h x y <<< "$box"
# The box is in the window tree before it is painted; on busy cores its first picture can come
# seconds later, so the text is read again until it shows or ten seconds have passed.
for _ in $(seq 1 20); do
  xs_shot "$dir/screen.png"
  text=$(xs_read_japanese "$dir/screen.png" "$w" "$h" "$x" "$y")
  [[ "$text" == *終了しますか* ]] && break
  sleep 0.5
done
echo "the box reads: $text"
[[ "$text" == *終了しますか* ]] || fail "the quit question does not read as 終了しますか"
xs_box_return "$title"
sleep 1
kill -0 $game 2>/dev/null || fail "Escape + default answer ended the game"
[[ -z "$(xs_box "$title")" ]] || fail "the box stayed open"

xs_keys "$win" alt+F4
xs_wait_box "$title" >/dev/null || fail "a close request asked nothing"
xs_box_return "$title"
sleep 1
kill -0 $game 2>/dev/null || fail "a close request answered No ended the game"
[[ "$(xs_count_windows "$title")" -ge 1 ]] || fail "the window is gone"

xs_keys "$win" Escape
xs_box_click_first "$title" || fail "no box to answer Yes"
for _ in $(seq 1 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "Yes did not end the game"
set +e
wait $game
code=$?
set -e
[[ $code -eq 0 ]] || fail "exit code $code"
echo "window, quit question and exit code: ok"
