#!/usr/bin/env bash
# Stages the data folder for the web page: every file as it is but the log, and each AVI video
# converted to a WebM (VP9) beside it under the same name, which the browser's <video> plays.
#   scripts/web_data.sh DATA_DIR STAGE_DIR
set -euo pipefail
src=$1
dst=$2
rm -rf "$dst"
mkdir -p "$dst"
(cd "$src" && find . -type f ! -name log.txt ! -iname '*.avi' -print0) |
  while IFS= read -r -d '' file; do
    mkdir -p "$dst/$(dirname "$file")"
    cp "$src/$file" "$dst/$file"
  done
# VP9 without colour tags plays with shifted colours: the tags say what the frames are.
(cd "$src" && find . -type f -iname '*.avi' -print0) |
  while IFS= read -r -d '' file; do
    out="$dst/${file%.*}.webm"
    mkdir -p "$(dirname "$out")"
    ffmpeg -nostdin -loglevel error -y -i "$src/$file" -an -c:v libvpx-vp9 -b:v 0 -crf 32 -row-mt 1 \
      -pix_fmt yuv420p -colorspace bt470bg -color_primaries bt470bg -color_trc smpte170m -color_range tv "$out"
  done
