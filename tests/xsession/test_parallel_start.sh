#!/usr/bin/env bash
# X sessions started at the same moment, as end-to-end tests running side by side start them,
# each get a server of their own: four start together and must report four displays.
# usage: test_parallel_start.sh REPO_ROOT
set -euo pipefail
source "$1/scripts/xsession.sh"
out=$(mktemp -d /tmp/tarkvane_xs_test.XXXXXX)
trap 'rm -rf "$out"' EXIT
for i in 1 2 3 4; do
  ( xs_start && echo "$DISPLAY" > "$out/$i" && sleep 2; xs_stop ) &
done
wait
displays=$(cat "$out"/* | sort -u | wc -l)
[[ $displays -eq 4 ]] || { echo "FAIL: four sessions got $displays displays: $(cat "$out"/* | tr '\n' ' ')" >&2; exit 1; }
echo "four sessions, four displays"
