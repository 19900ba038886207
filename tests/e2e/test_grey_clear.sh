#!/usr/bin/env bash
# The real game under Xvfb: every frame of the game window is cleared to grey 192,192,192
# (sampled where the play scene draws nothing).
source "$2/tests/e2e/common.sh" grey_clear "$@"
shot=$dir/shot.png

xs_start
"$binary" > "$dir/game.log" 2>&1 &
game=$!

win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
for attempt in 1 2; do
  sleep 1
  import -window "$win" "$shot"
  for point in 0,0 640,650 1279,719 100,600; do
    colour=$(convert "$shot" -format "%[pixel:p{$point}]" info:)
    [[ "$colour" == "gray(192)" || "$colour" == "srgb(192,192,192)" ]] ||
      fail "frame $attempt pixel $point is $colour"
  done
done
grep -q "注意" "$dir/game.log" && fail "the device fell back to a slower context"
echo "grey 192 clear: ok"
