#!/usr/bin/env bash
# The game finds its data from any working directory: through --data (given relative), the
# variable TARKVANE_DATA, a data/ folder beside the program, the installed layout (bin/ beside
# share/tarkvane/data) and data/ in the working directory. Each way the play scene's octopus and
# scallops are textured, no box was shown and the log names the root and the rule that found it.
# A --data folder that is not there is reported, with status 2.
source "$2/tests/e2e/common.sh" data_root "$@"

# Copies of the program in the two layouts it finds data in by itself, and a working directory
# with data/; every data/ is a link to the repository's.
mkdir -p "$dir/beside" "$dir/prefix/bin" "$dir/prefix/share/tarkvane" "$dir/cwd" "$dir/elsewhere"
cp "$binary" "$dir/beside/tarkvane"
cp "$binary" "$dir/prefix/bin/tarkvane"
ln -s "$root/data" "$dir/beside/data"
ln -s "$root/data" "$dir/prefix/share/tarkvane/data"
ln -s "$root/data" "$dir/cwd/data"

status=0
env -C "$dir/elsewhere" "$binary" --data ../missing > /dev/null 2> "$dir/missing.err" || status=$?
((status == 2)) || fail "--data naming no folder exits with $status, not 2"
grep -qF -- "--data names $dir/missing, which is not a folder" "$dir/missing.err" ||
  fail "the missing folder is not named: $(cat "$dir/missing.err")"

# Runs the game in folder $2 with the command after $4, and checks the picture and the log of
# way $1, which should have found data root $3 by rule $4.
check_way() {
  local way=$1 folder=$2 expected_root=$3 rule=$4 log=$dir/$1.png.log
  shift 4
  shoot_game_in "$folder" "$dir/$way.png" "$@"
  grep -qF "data root: $expected_root ($rule)" "$log" || fail "$way: $(grep 'data root' "$log")"
  ! grep -q '^\[' "$log" || fail "$way: a box was shown: $(grep '^\[' "$log")"
  local model
  model=$(untextured_model "$dir/$way.png")
  [[ -z "$model" ]] || fail "$way: no textured model at ($model)"
  echo "$way: ok"
}

xs_start
check_way option "$dir/elsewhere" "$dir/cwd/data" --data "$binary" --data ../cwd/data
check_way environment "$dir/elsewhere" "$root/data" TARKVANE_DATA env TARKVANE_DATA="$root/data" "$binary"
check_way beside "$dir/elsewhere" "$dir/beside/data" "beside the executable" "$dir/beside/tarkvane"
check_way installed "$dir/elsewhere" "$dir/prefix/share/tarkvane/data" "installed beside the executable" \
  "$dir/prefix/bin/tarkvane"
check_way working_directory "$dir/cwd" "$dir/cwd/data" "the working directory" "$binary"
