# What every end-to-end script starts with: strict mode, its two arguments (the game binary and
# the repository root), the X session and picture helpers, the window title, a work folder
# `dir`, `fail`, and at exit the game and the X server stopped and the work folder removed (kept,
# and named, when the script failed). The script then starts X itself when it needs it.
# usage, after the script's opening comment: source "$2/tests/e2e/common.sh" TAG "$@"
set -euo pipefail
binary=$2 root=$3
source "$root/scripts/xsession.sh"
source "$root/tests/e2e/play_view.sh"
title="Tarkvane!! ver1.01"
dir=$(mktemp -d "/tmp/tarkvane_e2e_$1.XXXXXX")
game=""
e2e_failed=""

# Ends the script as failed; the work folder stays for a look.
fail() {
  echo "FAIL: $*" >&2
  echo "kept in $dir" >&2
  e2e_failed=1
  exit 1
}

# A game held with SIGSTOP is continued first, or it would not act on the signal.
e2e_stop_game() {
  [[ -n "$game" ]] || return 0
  kill -CONT "$game" 2>/dev/null || true
  kill "$game" 2>/dev/null || true
}

e2e_clean_up() {
  e2e_stop_game
  xs_stop
  [[ -n "$e2e_failed" ]] || rm -rf "$dir"
}
trap e2e_clean_up EXIT
cd "$root"
