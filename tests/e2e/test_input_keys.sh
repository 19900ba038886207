#!/usr/bin/env bash
# Real X key presses, pointer moves and wheel clicks reach the engine's input states: the
# game application runs with a probe scene that prints what the first keyboard and mouse
# report each tick. A key held across several ticks triggers on exactly one tick and
# releases on exactly one; the cursor is in client coordinates, negative outside the window.
source "$2/tests/e2e/common.sh" input_keys "$@"
probe=${TARKVANE_INPUT_PROBE:?the input probe binary}
log=$dir/probe.log
# The probe's states go with a failure: they show what the game read.
fail() {
  cat "$log" >&2
  echo "FAIL: $*" >&2
  exit 1
}

xs_start
"$probe" > "$log" 2>&1 &
game=$!

win=$(xs_wait_window "$title" 30) || fail "no window titled $title"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 1

# Holds a key for a third of a second (about 20 ticks).
hold_key() {
  xdotool keydown "$1"
  sleep 0.33
  xdotool keyup "$1"
  sleep 0.3
}

# Lines of the probe's log for DirectInput code $1 with field $2 set.
key_lines() { grep -E "key $1 .*$2 1" "$log" || true; }

check_key() {
  local keysym=$1 code=$2 triggers releases presses
  hold_key "$keysym"
  triggers=$(key_lines "$code" trigger | wc -l)
  releases=$(key_lines "$code" release | wc -l)
  presses=$(key_lines "$code" press | wc -l)
  [[ $triggers -eq 1 ]] || fail "$keysym: $triggers trigger ticks for code $code"
  [[ $releases -eq 1 ]] || fail "$keysym: $releases release ticks for code $code"
  [[ $presses -ge 2 ]] || fail "$keysym: held on only $presses ticks"
  # The trigger comes on the first tick the key is down.
  [[ "$(key_lines "$code" press | head -n 1)" == "$(key_lines "$code" trigger)" ]] || fail "$keysym: trigger late"
}

check_key Return 28
check_key KP_Enter 156
check_key w 17

# Pointer inside the client area, then outside it (left of and above the window).
read -r wx wy <<< "$(xwininfo -id "$win" |
  awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')"
xdotool mousemove --window "$win" 100 50
sleep 0.3
grep -q "position 100 50$" "$log" || fail "cursor at (100, 50) in the window not reported"
if (( wx > 10 && wy > 10 )); then
  xdotool mousemove $((wx - 10)) $((wy - 5))
  sleep 0.3
  grep -q "position -10 -5$" "$log" || fail "cursor outside the window not reported as (-10, -5)"
  xdotool mousemove --window "$win" 100 50
  sleep 0.3
fi

# One wheel notch each way: 120 units on one tick.
xdotool click 4
sleep 0.3
xdotool click 5
sleep 0.3
[[ $(grep -c "wheel 120$" "$log") -eq 1 ]] || fail "wheel away from the user"
[[ $(grep -c "wheel -120$" "$log") -eq 1 ]] || fail "wheel towards the user"

kill $game
echo "keys, cursor and wheel reach the input states: ok"
