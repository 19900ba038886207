#!/usr/bin/env bash
# The real game ended by SIGTERM or by Ctrl+C (SIGINT) goes through the teardown of a confirmed
# quit and exits 0. Traced with strace, the teardown shows as the manager closing the debug
# console and then the log file, before the process exits with 0. A signal that comes while the
# quit question is open takes effect once the question is answered, even with No.
source "$2/tests/e2e/common.sh" signals "$@"
tracer="" game="" win=""
stop_all() {
  [[ -n "$game" ]] && kill -s KILL "$game" 2>/dev/null || true
  game=""
  [[ -n "$tracer" ]] && kill "$tracer" 2>/dev/null || true
  e2e_clean_up
}

# Starts the game under strace, with SIGINT at its default (a background job would ignore it).
start_traced() {
  rm -f "$dir/pid"
  strace -f --seccomp-bpf -q -y -e trace=close,exit_group -o "$dir/trace.txt" \
    bash -c 'echo $$ > "$1"; exec env --default-signal=SIGINT "$2"' _ "$dir/pid" "$binary" \
    > "$dir/console.txt" 2> "$dir/stderr.txt" &
  tracer=$!
  win=$(xs_wait_window "$title" 30) || fail "no window"
  game=$(cat "$dir/pid")
}

# Among the game's own trace lines (child processes, such as the one that shows the quit
# question, have their own), the number of the last that holds $1, or 0.
trace_line() { grep "^$game " "$dir/trace.txt" | grep -n -F -- "$1" | tail -n 1 | cut -d: -f1 || echo 0; }

# Waits for the game to end and checks its exit code and the order of the teardown's closes.
expect_teardown() {
  local code=0
  wait "$tracer" || code=$?
  tracer=""
  [[ $code -eq 0 ]] || fail "$1: exit code $code"
  local console log ended
  console=$(trace_line "<$dir/console.txt>")
  log=$(trace_line "<$root/data/log.txt>")
  ended=$(trace_line "exit_group(0)")
  (( console > 0 )) || fail "$1: the console was never closed"
  (( log > console )) || fail "$1: the log file was not closed after the console"
  (( ended > log )) || fail "$1: the process did not exit with 0 after the teardown"
  game=""
}

xs_start
trap stop_all EXIT

for signal in TERM INT; do
  start_traced
  sleep 1
  kill -s "$signal" "$game"
  expect_teardown "SIG$signal"
  echo "SIG$signal: teardown, exit code 0"
done

start_traced
sleep 1
xs_keys "$win" Escape
xs_wait_box "$title" > /dev/null || fail "Escape asked nothing"
kill -s TERM "$game"
sleep 1
kill -0 "$game" 2>/dev/null || fail "SIGTERM ended the game while the quit question was open"
xs_box_return "$title"
expect_teardown "SIGTERM during the quit question"
echo "SIGTERM during the quit question, answered No: teardown, exit code 0"
