#!/usr/bin/env bash
# The real game with its standard output (the debug console) in a pipe: a reader that stops
# early (`| head -c 3000`) ends nothing, and a reader that never reads stalls nothing: the
# grid's console line each tick fills the pipe, shrunk to one page, in about two seconds, and ten
# seconds later the pipe is still full and the block still slides. Either way the game quits by
# itself with exit code 0, after Escape and Yes or after SIGTERM.
source "$2/tests/e2e/common.sh" pipes "$@"
game="" reader="" win=""
stop_all() {
  [[ -n "$reader" ]] && kill "$reader" 2>/dev/null || true
  e2e_clean_up
}

# Starts the game with standard output into the reader command given as arguments.
start_game() {
  rm -f "$dir/reader.pid"
  "$binary" > >(echo "$BASHPID" > "$dir/reader.pid"; exec "$@") 2> "$dir/stderr.txt" &
  game=$!
  win=$(xs_wait_window "$title" 30) || fail "no window"
  reader=$(cat "$dir/reader.pid")
}

# Ends the game by $1 (escape: Escape answered Yes; otherwise a signal name) and expects it to
# exit with 0 on its own.
quit_game() {
  if [[ $1 == escape ]]; then
    xs_keys "$win" Escape
    xs_box_click_first "$title" || fail "no quit question"
  else
    kill -s "$1" "$game"
  fi
  # Up to 30 s: on loaded cores the teardown after the answer can take several seconds.
  for _ in $(seq 1 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$1 did not end the game"
  local code=0
  wait "$game" || code=$?
  game=""
  [[ $code -eq 0 ]] || fail "$1: exit code $code"
}

xs_start
trap stop_all EXIT

for quit in escape TERM; do
  start_game sh -c 'exec head -c 3000 > "$0"' "$dir/head.txt"
  for _ in $(seq 1 100); do (( $(stat -c %s "$dir/head.txt") < 3000 )) || break; sleep 0.1; done
  (( $(stat -c %s "$dir/head.txt") == 3000 )) || fail "head never had its 3000 bytes"
  grep -q -- "-- Start DebugConsole --" "$dir/head.txt" || fail "no banner in the pipe"
  sleep 2
  kill -0 "$game" 2>/dev/null || fail "the game ended when its reader went away"
  quit_game "$quit"
  echo "reader gone, then $quit: exit code 0"
done

# A reader that never reads, on a pipe shrunk to one page (F_SETPIPE_SZ) so that the game fills it
# in about two seconds; ten seconds later it says how much the pipe holds (FIONREAD).
never_reads='fcntl(STDIN, 1031, 4096) or die "F_SETPIPE_SZ: $!";
  sleep 12;
  my $n = pack("L", 0);
  ioctl(STDIN, 0x541B, $n) or die "FIONREAD: $!";
  open(my $out, ">", $ARGV[0]) or die; print $out unpack("L", $n); close $out;
  sleep 1000;'
start_game perl -e "$never_reads" "$dir/queued.txt"
for _ in $(seq 1 150); do [[ -s "$dir/queued.txt" ]] && break; sleep 0.1; done
queued=$(cat "$dir/queued.txt" 2>/dev/null || echo 0)
((queued > 4096 - 512)) || fail "the pipe holds $queued bytes, not full"
kill -0 "$game" 2>/dev/null || fail "the game ended with its console pipe full"
wait_block_beside_model "$win" "$dir/after.png" || fail "no tick moved the block with its console pipe full"
quit_game escape
kill "$reader"
reader=""
echo "ten seconds of a full pipe ($queued bytes), then the block slid and Escape ended the game: ok"
