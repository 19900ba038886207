#!/usr/bin/env bash
# Tick pacing as a user sees it: the game run with --stats under Xvfb for 20 s and ended by
# SIGTERM prints its tick statistics. No more ticks than 16 ms periods, CPU use printed, the main
# thread far from a spinning core, and at least 95 % of the intervals within [16, 17] ms.
# The share depends on the machine as much as on the loop: the software rasteriser and the X
# server need the same cores. So the test also measures what the rest of the machine ran during
# the game (all CPU time less the game's, the X server's and the window manager's); when that
# took more than a third of a core, a low share or tick count is reported as skipped (77), not
# passed.
source "$2/tests/e2e/common.sh" stats "$@"
run_seconds=20
min_share=95
max_other_load=33  # % of one core
max_main_thread_cpu=50  # % of one core: a loop that spins takes most of one
stop_all() {
  [[ -n "$game" ]] && kill -s KILL "$game" 2>/dev/null || true
  game=""
  e2e_clean_up
}

# Busy and total jiffies of the whole machine, from the first line of /proc/stat (user to steal;
# the guest columns are already counted in user).
machine_jiffies() {
  awk '/^cpu /{ total = 0; for (i = 2; i <= 9; i++) total += $i; print total - $5 - $6, total }' /proc/stat
}
# User and system jiffies of the processes whose ids are given (0 for one that is gone).
process_jiffies() {
  local sum=0 pid fields
  for pid in "$@"; do
    fields=$(sed -E 's/^.*\) //' "/proc/$pid/stat" 2>/dev/null) || continue
    sum=$((sum + $(awk '{ print $12 + $13 }' <<< "$fields")))
  done
  echo "$sum"
}
# The number that the stats line starting with $1 gives.
stat_value() {
  local line
  line=$(grep -m 1 "^$1: " "$dir/stdout.txt") || fail "no '$1' line in the stats"
  awk '{ print $1 }' <<< "${line#*: }"
}

xs_start
trap stop_all EXIT
"$binary" --help | grep -q -- "--stats" || fail "--help does not list --stats"

started=$(date +%s%N)
"$binary" --stats > "$dir/stdout.txt" 2> "$dir/stderr.txt" &
game=$!
xs_wait_window "$title" 30 > /dev/null || fail "no window"
read -r busy0 total0 < <(machine_jiffies)
others0=$(process_jiffies "$game" "$XS_XVFB_PID" "$XS_WM_PID")
sleep "$run_seconds"
read -r busy1 total1 < <(machine_jiffies)
others1=$(process_jiffies "$game" "$XS_XVFB_PID" "$XS_WM_PID")
kill -s TERM "$game"
code=0
wait "$game" || code=$?
ended=$(date +%s%N)
game=""
[[ $code -eq 0 ]] || fail "exit code $code after SIGTERM"
grep -E '^(ticks|interval|within|update|draw|process|main thread)' "$dir/stdout.txt" || true

ticks=$(stat_value ticks)
share=$(stat_value "within \\[16, 17\\] ms")
main_cpu=$(stat_value "main thread cpu")
stat_value "process cpu" > /dev/null
cores=$(nproc)
# Per cent of one core that the rest of the machine used while the game ran.
other_load=$(awk -v b=$((busy1 - busy0)) -v t=$((total1 - total0)) -v g=$((others1 - others0)) -v n="$cores" \
  'BEGIN { printf "%.0f", (t > 0 ? 100 * n * (b - g) / t : 0) }')
echo "rest of the machine: $other_load % of one core"

max_ticks=$(((ended - started) / 16000000 + 1))
(( ticks <= max_ticks )) || fail "$ticks ticks: more than one per 16 ms (at most $max_ticks)"
awk -v c="$main_cpu" -v m="$max_main_thread_cpu" 'BEGIN { exit !(c < m) }' ||
  fail "the main thread used $main_cpu % of a core: the loop spins"
# Too few ticks or too few on time: the loop's fault on a quiet machine, the machine's otherwise.
shortfall=""
(( ticks >= run_seconds * 1000 / 16 * 9 / 10 )) || shortfall="only $ticks ticks in ${run_seconds} s"
awk -v s="$share" -v m="$min_share" 'BEGIN { exit !(s >= m) }' ||
  shortfall="${shortfall:+$shortfall; }$share % of the tick intervals within [16, 17] ms, under $min_share %"
if [[ -z "$shortfall" ]]; then
  echo "tick intervals within [16, 17] ms: $share % (at least $min_share %)"
  exit 0
fi
if (( other_load > max_other_load )); then
  echo "SKIP: $shortfall, while the rest of the machine used $other_load % of a core"
  exit 77
fi
fail "$shortfall, on a quiet machine"
