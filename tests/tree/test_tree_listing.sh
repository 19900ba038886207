#!/usr/bin/env bash
# The listing of the source tree in docs/architecture.md names exactly the directories under src/:
# test_tree_listing.sh REPO_ROOT [LISTING_FILE]
# The listing is the block between the source-tree markers; each line's first word is a directory.
# Names each directory the listing misses and each one it lists that does not exist.
set -euo pipefail
export LC_ALL=C  # one collation for sort and comm
root=${1:?usage: test_tree_listing.sh REPO_ROOT [LISTING_FILE]}
doc=${2:-$root/docs/architecture.md}
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -f "$doc" ]] || fail "no listing file $doc"

listed=$(awk '/<!-- source-tree:end -->/ { inside = 0 }
  inside && NF && !/^```/ { sub(/\/$/, "", $1); print $1 }
  /<!-- source-tree:begin -->/ { inside = 1 }' "$doc" | sort)
[[ -n "$listed" ]] || fail "$doc has no source-tree listing between its markers"
actual=$(cd "$root" && find src -type d | sort)

twice=$(uniq -d <<< "$listed")
missing=$(comm -13 <(echo "$listed") <(echo "$actual"))
extra=$(comm -23 <(sort -u <<< "$listed") <(echo "$actual"))
report=""
[[ -z "$missing" ]] || report+="missing from the listing: ${missing//$'\n'/ }"$'\n'
[[ -z "$extra" ]] || report+="listed but not in the tree: ${extra//$'\n'/ }"$'\n'
[[ -z "$twice" ]] || report+="listed twice: ${twice//$'\n'/ }"$'\n'
[[ -z "$report" ]] || fail "the source-tree listing of $doc differs from find src -type d:
$report"
echo "source-tree listing: $(wc -l <<< "$actual") directories, as in the tree"
