#!/usr/bin/env bash
# Checks the include rules of a source tree: check_boundaries.sh SRC_DIR
#  1. Only platform/ includes the system headers of SDL, OpenGL/GLU, libpng, libjpeg, zlib,
#     fontconfig, Assimp and FFmpeg, or a platform header that includes one of them itself.
#  2. The one exception is platform/gfx/gl/gl_api.h, which only the files written against OpenGL
#     may include: the OpenGL back-end, the OBJ model's drawing and the OpenGL test scene's view.
#  3. Engine folders include only folders below them (or their peers on the same level).
# Prints each breach as FILE:LINE: reason and exits 1 when there is any.
set -euo pipefail
src=${1:?usage: check_boundaries.sh SRC_DIR}
cd "$src"

system_headers='^#include <(SDL[^>]*|GL/[^>]*|png\.h|pngconf\.h|jpeglib\.h|turbojpeg\.h|zlib\.h|fontconfig/[^>]*|assimp/[^>]*|libav[a-z]*/[^>]*|libswscale/[^>]*|libswresample/[^>]*)>'
gl_header='platform/gfx/gl/gl_api.h'
# The files written against OpenGL itself: the back-end, and the immediate-mode drawing above it.
opengl_backend=(
  render/renderer_opengl.cpp
  render/texture_upload.cpp
  render/texturegl_interface.cpp
  model/obj_model.cpp
  scene/sample_object.cpp
)
# Folder levels, lowest first; a folder may include its own level and those below.
declare -A level=([platform]=0 [math]=1 [video]=2 [input]=2 [render]=3 [debug]=4 [effects]=4 [model]=4
                  [world]=5 [game]=5 [scene]=6 [app]=7)

breaches=0
breach() { echo "$1: $2"; breaches=$((breaches + 1)); }

# Platform headers that pull a system header in: including them is including the system.
mapfile -t system_facing < <(grep -rlE "$system_headers" --include='*.h' platform 2>/dev/null | sort)

is_backend() {
  local f
  for f in "${opengl_backend[@]}"; do [[ "$1" == "$f" ]] && return 0; done
  return 1
}

while IFS= read -r file; do
  folder=${file%%/*}
  [[ "$folder" == platform ]] && continue
  while IFS=: read -r line text; do
    if [[ "$text" =~ $system_headers ]]; then
      breach "$file:$line" "system header outside the platform layer: $text"
      continue
    fi
    [[ "$text" =~ ^#include\ \"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    if [[ "$target" == "$gl_header" ]]; then
      is_backend "$file" || breach "$file:$line" "only the files written against OpenGL include $gl_header"
      continue
    fi
    for facing in "${system_facing[@]}"; do
      [[ "$target" == "$facing" ]] && breach "$file:$line" "$target brings system headers outside the platform layer"
    done
    [[ "$file" == */* ]] || continue  # the entry point at the top may use everything
    to=${target%%/*}
    [[ -n "${level[$folder]:-}" && -n "${level[$to]:-}" ]] || continue
    ((level[$to] <= level[$folder])) || breach "$file:$line" "$folder/ depends upward on $to/"
  done < <(grep -nE '^#include' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

((breaches == 0)) || { echo "$breaches include rule breach(es)"; exit 1; }
echo "include rules: ok"
