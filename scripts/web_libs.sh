#!/usr/bin/env bash
# Builds the image libraries the web build links (zlib, libpng, libjpeg-turbo) from Debian's source
# packages with emscripten, as static libraries with their headers.
#   prefix=$(scripts/web_libs.sh | tail -n1)
# The prefix is ${TARKVANE_WEB_LIBS:-~/.cache/tarkvane/web-libs}/KEY, KEY naming the three source
# versions, the compiler's and a checksum of the recipe (this script and web_libs/CMakeLists.txt),
# so a new package, a new emscripten or a new recipe builds a fresh prefix beside the old one. Does
# nothing when the prefix is complete. The prefix is the last line on stdout; the build's own
# output goes to PREFIX/build.log. Sources are shared with scripts/fuzz_libs.sh (lib/debian_source.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/debian_source.sh
source "$here/lib/debian_source.sh"
debian_source_setup "${TARKVANE_DEBIAN_SRC:-$HOME/.cache/tarkvane/debian-src}"

key=""
for name in zlib libpng1.6 libjpeg-turbo; do key+="$name-$(fetch_version "$name")_"; done
key+="emcc-$(emcc -dumpversion)_$(cat "$0" "$here/web_libs/CMakeLists.txt" | md5sum | cut -c1-8)"
prefix="${TARKVANE_WEB_LIBS:-$HOME/.cache/tarkvane/web-libs}/$key"
installed=(lib/libz.a lib/libpng16.a lib/libjpeg.a include/zlib.h include/png.h include/pnglibconf.h include/jpeglib.h)

complete() {
  local file
  for file in "${installed[@]}"; do [[ -f "$prefix/$file" ]] || return 1; done
}

build_all() {
  local build="$prefix/build" jpeg
  emcmake cmake -S "$here/web_libs" -B "$build/zlib_png" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZLIB_SOURCE="$(fetch zlib)" -DPNG_SOURCE="$(fetch libpng1.6)"
  cmake --build "$build/zlib_png"
  cmake --install "$build/zlib_png"

  # Only the library is built, as the programs install nothing the web build needs and cost a link
  # each; so its public headers and archive are installed here rather than by cmake.
  # Node 20 refuses emcmake's bare node as the emulator for the build's test runs.
  jpeg=$(fetch libjpeg-turbo)
  emcmake cmake -S "$jpeg" -B "$build/libjpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
  cmake --build "$build/libjpeg" --target jpeg-static
  install -m644 -Dt "$prefix/lib" "$build/libjpeg/libjpeg.a"
  install -m644 -Dt "$prefix/include" "$build/libjpeg/jconfig.h" "$jpeg/jerror.h" "$jpeg/jmorecfg.h" "$jpeg/jpeglib.h"
  rm -rf "$build"
}

if ! complete; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  log="$prefix/build.log"
  exec 3>&1 4>&2 >"$log" 2>&1
  trap '(($? == 0)) || echo "web_libs: building $prefix failed; see $log" >&4' EXIT
  # emcc minifies its JavaScript at -O2 with acorn, which Debian keeps in its own module folder.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" CFLAGS="-O2"
  build_all
  complete || { echo "the build left out some of: ${installed[*]}"; exit 1; }
  exec >&3 2>&4
fi
echo "$prefix"
