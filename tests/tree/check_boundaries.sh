#!/usr/bin/env bash
# Checks the include rules of a source tree: check_boundaries.sh SRC_DIR
#  1. Only platform/ includes the system headers of SDL, OpenGL/GLU, libpng, libjpeg, zlib,
#     fontconfig, FFmpeg and emscripten, or a platform header that includes one of them itself.
#  2. Outside the platform, the platform's OpenGL folders are reached only from folders written
#     against OpenGL (any */opengl/, the OpenGL test scene in scene/gl_test/, and the testing
#     library): platform/gl/, the OpenGL access both OpenGL users share (the one GL header
#     gl_api.h, the context, the immediate layer), and the OpenGL device's platform/gfx/gl/.
#  3. Engine folders include only their own level and the levels below.
#  4. The platform's own folders do the same, by their own table, where a sub-folder has its
#     parent's level unless it has its own: a codec or the .x reader cannot show a box, the
#     D3DX-like helpers cannot reach into the OpenGL device, the folders the browser's platform
#     builds on cannot reach into it, nor it into the device. Every platform folder has a level.
#  5. Only the testing library includes the testing library: it is never part of the engine.
# Prints each breach as FILE:LINE: reason and exits 1 when there is any.
# check_boundaries.sh --levels prints the two level tables instead, one "TABLE LEVEL FOLDER" a line.
set -euo pipefail
src=${1:?usage: check_boundaries.sh SRC_DIR | --levels}

system_headers='^#include <(SDL[^>]*|GL/[^>]*|png\.h|pngconf\.h|jpeglib\.h|turbojpeg\.h|zlib\.h|fontconfig/[^>]*|libav[a-z]*/[^>]*|libswscale/[^>]*|libswresample/[^>]*|emscripten(\.h|/[^>]*))>'
gl_folders='^platform/(gfx/)?gl/'
opengl_folders='^([^/]+/)*opengl/|^scene/gl_test/|^testing/'
# Folder levels, lowest first; a folder may include its own level and those below.
declare -A level=([platform]=0 [math]=1 [video]=2 [input]=2 [render]=3 [debug]=4 [effects]=4 [model]=4
                  [game]=5 [world]=6 [scene]=7 [app]=8)
declare -A platform_level=([core]=0 [fs]=1 [image]=2 [xfile]=2 [font]=2 [media]=2 [window]=3
                           [gfx]=4 [input]=4 [session]=5 [d3dx]=5 [gl]=5 [web]=5 [gfx/gl]=6)

print_levels() {
  local folder
  for folder in "${!level[@]}"; do echo "engine ${level[$folder]} $folder"; done
  for folder in "${!platform_level[@]}"; do echo "platform ${platform_level[$folder]} $folder"; done
}
if [[ "$src" == --levels ]]; then
  print_levels | sort -k1,1 -k2,2n -k3,3
  exit 0
fi
cd "$src"

breaches=0
breach() { echo "$1: $2"; breaches=$((breaches + 1)); }

# Platform headers that pull a system header in: including them is including the system.
mapfile -t system_facing < <(grep -rlE "$system_headers" --include='*.h' platform 2>/dev/null | sort)

# Sets the variable named $1 to the folder of the table a path under platform/ takes its level
# from: its own directory or the nearest parent the table lists; empty when neither is.
listed_folder() {
  local -n listed=$1
  local dir=${2#platform/}
  dir=${dir%/*}
  while [[ -z "${platform_level[$dir]:-}" && "$dir" == */* ]]; do dir=${dir%/*}; done
  listed=""
  [[ -z "${platform_level[$dir]:-}" ]] || listed=$dir
}

check_platform_include() {
  local file=$1 line=$2 target=$3 from to
  [[ "$target" == platform/* ]] || return 0
  listed_folder from "$file"
  listed_folder to "$target"
  [[ -n "$from" && -n "$to" ]] || return 0
  ((platform_level[$to] <= platform_level[$from])) ||
    breach "$file:$line" "platform/$from/ depends upward on platform/$to/"
}

check_engine_include() {
  local file=$1 line=$2 text=$3 target=$4 folder=${1%%/*} to facing reached
  if [[ "$target" == testing/* && "$folder" != testing ]]; then
    breach "$file:$line" "engine code includes the testing library: $target"
    return
  fi
  if [[ "$target" =~ $gl_folders ]]; then
    reached=${BASH_REMATCH[0]}
    [[ "$file" =~ $opengl_folders ]] || breach "$file:$line" "only the OpenGL folders include $reached: $target"
    return
  fi
  for facing in "${system_facing[@]}"; do
    [[ "$target" == "$facing" ]] && breach "$file:$line" "$target brings system headers outside the platform layer"
  done
  [[ "$file" == */* ]] || return 0  # the entry point at the top may use everything
  to=${target%%/*}
  [[ -n "${level[$folder]:-}" && -n "${level[$to]:-}" ]] || return 0
  ((level[$to] <= level[$folder])) || breach "$file:$line" "$folder/ depends upward on $to/"
}

# A platform folder the table misses would go unchecked.
while IFS= read -r dir; do
  listed_folder folder "$dir/"
  [[ -n "$folder" ]] || breach "$dir/" "no level in the platform table"
done < <(find platform -mindepth 1 -type d 2>/dev/null | sort)

while IFS= read -r file; do
  while IFS=: read -r line text; do
    if [[ "$file" == platform/* ]]; then
      [[ "$text" =~ ^#include\ \"([^\"]+)\" ]] && check_platform_include "$file" "$line" "${BASH_REMATCH[1]}"
      continue
    fi
    if [[ "$text" =~ $system_headers ]]; then
      breach "$file:$line" "system header outside the platform layer: $text"
      continue
    fi
    [[ "$text" =~ ^#include\ \"([^\"]+)\" ]] || continue
    check_engine_include "$file" "$line" "$text" "${BASH_REMATCH[1]}"
  done < <(grep -nE '^#include' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

((breaches == 0)) || { echo "$breaches include rule breach(es)"; exit 1; }
echo "include rules: ok"
