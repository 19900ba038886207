#!/usr/bin/env bash
# The real game under Xvfb: every frame of the game window is cleared to grey 192,192,192
# (sampled where the play scene draws nothing).
set -euo pipefail
binary=$1 root=$2
source "$root/scripts/xsession.sh"
title="Tarkvane!! ver1.01"
fail() { echo "FAIL: $*" >&2; exit 1; }
shot=$(mktemp --suffix=.png)

xs_start
trap 'kill $game 2>/dev/null || true; xs_stop; rm -f "$shot"' EXIT
cd "$root"
"$binary" > /tmp/tarkvane_e2e_grey.log 2>&1 &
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
grep -q "注意" /tmp/tarkvane_e2e_grey.log && fail "the device fell back to a slower context"
echo "grey 192 clear: ok"
