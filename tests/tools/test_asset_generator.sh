#!/usr/bin/env bash
# The committed data/ is exactly the generator's output: regenerate into a scratch directory
# and compare every file byte for byte. Usage: test_asset_generator.sh GENERATOR REPO_ROOT
set -euo pipefail
generator=$1
data=$2/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$generator" "$scratch" >/dev/null
status=0
while IFS= read -r file; do
  if ! cmp -s "$scratch/$file" "$data/$file"; then
    echo "data/$file differs from the generator's output (rerun: build/tools/asset_generator data)"
    status=1
  fi
done < <(cd "$scratch" && find . -type f | sed 's|^\./||' | sort)
exit $status
