#!/usr/bin/env bash
# Builds the game and runs it from the repository root. Without a display, plays a short
# scripted session on a virtual X server and saves screenshots instead, printing where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
cd "$root"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/tarkvane
fi

source "$root/scripts/xsession.sh"
title="Tarkvane!! ver1.01"
shots=${TARKVANE_SHOTS:-$root/build/screenshots}
mkdir -p "$shots"
xs_start
trap 'kill $game 2>/dev/null || true; xs_stop' EXIT
./build/tarkvane &
game=$!
win=$(xs_wait_window "$title" 30)
sleep 3
xs_shot "$shots/start.png"
# Enter launches the block; it needs about 7 seconds to reach the fixed model.
xs_hold_key "$win" Return
sleep 2
xs_shot "$shots/sliding.png"
sleep 7
xs_shot "$shots/after-enter.png"
xs_keys "$win" Escape
xs_wait_box "$title" >/dev/null && xs_shot "$shots/quit-question.png"
xs_box_click_first "$title"
wait $game || true
echo "Screenshots saved in $shots: start.png, sliding.png, after-enter.png, quit-question.png"
