#!/usr/bin/env bash
# The documents name what is there: test_tree_listing.sh REPO_ROOT
#  - docs/architecture.md's source-tree block names exactly the directories under src/;
#  - its outside-src block names every folder at the top of the repository but src/ and every
#    folder of tests/ that git tracks, and only folders git tracks;
#  - its two level tables, its drawing of the levels and README.md's chain of them give each
#    folder the level tests/tree/check_boundaries.sh gives it, and name no other.
# A block is what lies between a document's NAME:begin and NAME:end markers. Every check runs
# again on copies of the documents with a folder taken out, and must then name that folder.
set -euo pipefail
export LC_ALL=C  # one collation for sort and comm
here=$(cd "$(dirname "$0")" && pwd)
root=${1:?usage: test_tree_listing.sh REPO_ROOT}
fail() { echo "FAIL: $*" >&2; exit 1; }

# The lines of a block but its code fences: block DOC NAME.
block() {
  awk -v begin="<!-- $2:begin -->" -v end="<!-- $2:end -->" '
    index($0, end) { inside = 0 }
    inside && !/^ *```/ { print }
    index($0, begin) { inside = 1 }' "$1"
}

# The folder each line of a block names: its first word, without a trailing slash.
block_folders() { block "$1" "$2" | awk 'NF { sub(/\/$/, "", $1); print $1 }'; }

# What a listing misses, holds wrongly or holds twice: differences LISTED EXPECTED WHAT.
differences() {
  local listed=$1 expected=$2 what=$3 missing extra twice
  if [[ -z "$listed" ]]; then
    echo "$what: nothing between its markers"
    return
  fi
  missing=$(comm -13 <(sort -u <<< "$listed") <(sort -u <<< "$expected"))
  extra=$(comm -23 <(sort -u <<< "$listed") <(sort -u <<< "$expected"))
  twice=$(sort <<< "$listed" | uniq -d)
  [[ -z "$missing" ]] || echo "$what misses: ${missing//$'\n'/, }"
  [[ -z "$extra" ]] || echo "$what should not hold: ${extra//$'\n'/, }"
  [[ -z "$twice" ]] || echo "$what holds twice: ${twice//$'\n'/, }"
}

source_tree_report() {
  differences "$(block_folders "$1" source-tree)" "$(cd "$root" && find src -type d)" "the source-tree listing of $1"
}

# Every folder holding a file git tracks, with the folders above it.
tracked_folders() {
  git -C "$root" ls-files | awk -F/ '{ path = $1; for (i = 2; i <= NF; i++) { print path; path = path "/" $i } }' |
    sort -u
}

outside_src_report() {
  local tracked listed required
  tracked=$(tracked_folders)
  listed=$(block_folders "$1" outside-src)
  required=$(grep -E '^[^./][^/]*$|^tests/[^/]+$' <<< "$tracked" | grep -vx src)
  # A listed folder git does not track turns up as one the listing should not hold.
  differences "$listed" "$(sort -u <(echo "$required") <(grep -Fx "$listed" <<< "$tracked"))" \
    "the outside-src listing of $1"
}

# "TABLE LEVEL FOLDER" for each folder of a level table's rows: | 5 | `game`, `world` |
table_levels() {
  block "$1" "$2" | awk -F'|' -v table="$3" '$2 ~ /^ *[0-9]+ *$/ {
    n = split($3, word, /[`, ]+/)
    for (i = 1; i <= n; i++) if (word[i] != "") print table, $2 + 0, word[i] }'
}

# The same of the drawing: engine rows "  5  game", platform rows inside the box "|  5  gl  |".
drawing_levels() {
  block "$1" levels-drawing | awk '{ table = "engine" } /\|/ { table = "platform"; gsub(/\|/, " ") }
    $1 ~ /^[0-9]+$/ { for (i = 2; i <= NF; i++) print table, $1, $i }'
}

# The same of a chain, highest level first down to 0: "engine  app > scene > ... > platform".
chain_levels() {
  block "$1" levels-chain | awk '$1 == "engine" || $1 == "platform" {
    table = $1
    sub(/^ *[a-z]+ +/, "")
    n = split($0, group, />/)
    for (i = 1; i <= n; i++) { m = split(group[i], word, " "); for (j = 1; j <= m; j++) print table, n - i, word[j] } }'
}

levels_report() {
  local architecture=$1 readme=$2 levels
  levels=$("$here/check_boundaries.sh" --levels)
  differences "$(table_levels "$architecture" engine-levels engine)" "$(grep '^engine ' <<< "$levels")" \
    "the engine level table of $architecture"
  differences "$(table_levels "$architecture" platform-levels platform)" "$(grep '^platform ' <<< "$levels")" \
    "the platform level table of $architecture"
  differences "$(drawing_levels "$architecture")" "$levels" "the drawing of the levels in $architecture"
  differences "$(chain_levels "$readme")" "$levels" "the chain of levels in $readme"
}

architecture=$root/docs/architecture.md
readme=$root/README.md
report=$(source_tree_report "$architecture"; outside_src_report "$architecture"; levels_report "$architecture" "$readme")
[[ -z "$report" ]] || fail "the documents differ from the tree and the include check:
$report"

# The checks catch a folder missing: the browser's platform and the wasm tests taken out.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e '/^src\/platform\/web /d' -e '/^tests\/wasm\//d' -e 's/, `web` |/ |/' \
    -e '/levels-drawing:begin/,/levels-drawing:end/s/  web  / /' "$architecture" > "$work/architecture.md"
sed '/levels-chain:begin/,/levels-chain:end/s/ web >/ >/' "$readme" > "$work/README.md"
report=$(source_tree_report "$work/architecture.md"; outside_src_report "$work/architecture.md"
         levels_report "$work/architecture.md" "$work/README.md")
expected="the source-tree listing of $work/architecture.md misses: src/platform/web
the outside-src listing of $work/architecture.md misses: tests/wasm
the platform level table of $work/architecture.md misses: platform 5 web
the drawing of the levels in $work/architecture.md misses: platform 5 web
the chain of levels in $work/README.md misses: platform 5 web"
[[ "$report" == "$expected" ]] || fail "documents with a folder taken out gave:
$report"
echo "documents: the $(wc -l <<< "$(cd "$root" && find src -type d)") source folders, the folders outside src/ and the levels as in the tree and the include check"
