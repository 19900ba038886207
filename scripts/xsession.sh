# Shell helpers to drive the real game under a virtual X server (sourced by run.sh and the
# end-to-end tests). Needs Xvfb, openbox, xdotool and ImageMagick's import.

# Starts Xvfb on a free display with a small window manager; sets DISPLAY. The server picks
# the display itself (-displayfd), so that servers started at the same moment never share one.
xs_start() {
  local number_file n="" i
  number_file=$(mktemp /tmp/tarkvane_xs.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  XS_XVFB_PID=$!
  for i in $(seq 1 100); do
    n=$(cat "$number_file")
    [[ -n "$n" ]] && break
    kill -0 "$XS_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  if [[ -z "$n" ]]; then
    kill "$XS_XVFB_PID" 2>/dev/null || true
    echo "no X server started" >&2
    return 1
  fi
  export DISPLAY=":$n"
  openbox >/dev/null 2>&1 &
  XS_WM_PID=$!
  sleep 0.5
}

xs_stop() {
  [[ -n "${XS_WM_PID:-}" ]] && kill "$XS_WM_PID" 2>/dev/null
  [[ -n "${XS_XVFB_PID:-}" ]] && kill "$XS_XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}

# Waits (up to $2 seconds, default 20) for a visible window titled exactly $1; prints its id.
xs_wait_window() {
  local title=$1 limit=${2:-20} i id
  for i in $(seq 1 $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | tail -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Number of visible windows titled exactly $1.
xs_count_windows() {
  xdotool search --onlyvisible --name "^${1//./\\.}\$" 2>/dev/null | wc -l
}

# Saves a screenshot of the whole screen to $1.
xs_shot() {
  import -window root "$1"
}

# Saves a screenshot of window $2 to $3 while process $1 is stopped, so it shows one whole frame.
xs_still() {
  kill -STOP "$1"
  import -window "$2" "$3"
  kill -CONT "$1"
}

# Pixels that differ (beyond a small tolerance) between screenshots $1 and $2 inside the W x H
# box at (X, Y), its top-left corner: arguments A B X Y W H.
xs_changed_in() {
  compare -metric AE -fuzz 6% "$1[$5x$6+$3+$4]" "$2[$5x$6+$3+$4]" null: 2>&1 | sed -E 's/[^0-9].*//' || true
}

# The message box titled $1 as "ID W H X Y" (the window of that title that is not 1280x720).
xs_box() {
  xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" | grep -v ' 1280x720+' | head -n 1 |
    sed -E 's/^ *(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4 \5/'
}

# Waits up to $2 seconds (default 10) for the box titled $1 to appear and stop moving (the
# window manager places it after it maps); prints it as xs_box does.
xs_wait_box() {
  local i box previous=""
  for i in $(seq 1 $(( ${2:-10} * 10 ))); do
    box=$(xs_box "$1")
    if [[ -n "$box" && "$box" == "$previous" ]]; then
      echo "$box"
      return 0
    fi
    previous=$box
    sleep 0.1
  done
  return 1
}

# Presses Return in the box titled $1 (its default button).
xs_box_return() {
  local id
  read -r id _ <<< "$(xs_wait_box "$1")" || return 1
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  xdotool key Return
}

# Clicks the first (left) of the two buttons of the box titled $1: Yes in a Yes/No box.
xs_box_click_first() {
  local id w h x y
  read -r id w h x y <<< "$(xs_wait_box "$1")" || return 1
  xdotool mousemove $((x + w * 27 / 100)) $((y + h * 75 / 100))
  sleep 0.3
  xdotool click 1
}

# Activates window $1 and types the keys given after it, with real (XTEST) key events.
xs_keys() {
  local win=$1; shift
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  xdotool key "$@"
}

# Activates window $1 and holds key $2 down for $3 seconds (default 0.2): the game reads the
# keyboard once per tick, so a press must outlast a tick to be seen.
xs_hold_key() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool keydown "$2"
  sleep "${3:-0.2}"
  xdotool keyup "$2"
}

# Reads Japanese text with OCR in the W x H rectangle at (X, Y) of the screenshot $1 (arguments
# $1 W H X Y, as xs_box prints a box), scaled up four times; further arguments are ImageMagick
# options applied after scaling (for example to make light text dark). Prints it without spaces.
xs_read_japanese() {
  local shot=$1 w=$2 h=$3 x=$4 y=$5
  shift 5
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -resize 400% "$@" "${shot%.png}_ocr.png"
  tesseract "${shot%.png}_ocr.png" stdout -l jpn --psm 6 2>/dev/null | tr -d ' \n'
}
