#!/usr/bin/env bash
# Builds the image libraries the web build links (zlib, libpng, libjpeg-turbo) from Debian's source
# packages with emscripten, as static libraries with headers and pkg-config files.
#   prefix=$(scripts/web_libs.sh | tail -n1)
# The prefix is ${TARKVANE_WEB_LIBS:-~/.cache/tarkvane/web-libs}/KEY, KEY naming the three source
# versions and the compiler's, so a new package or a new emscripten builds a fresh prefix beside the
# old one. Does nothing when the prefix is complete. The prefix is the last line on stdout; the build's
# own output goes to PREFIX/build.log. Sources are shared with scripts/fuzz_libs.sh (lib/debian_source.sh).
set -euo pipefail
# shellcheck source=lib/debian_source.sh
source "$(dirname "$0")/lib/debian_source.sh"
debian_source_setup "${TARKVANE_DEBIAN_SRC:-$HOME/.cache/tarkvane/debian-src}"

key=""
for name in zlib libpng1.6 libjpeg-turbo; do key+="$name-$(fetch_version "$name")_"; done
key+="emcc-$(emcc -dumpversion)"
prefix="${TARKVANE_WEB_LIBS:-$HOME/.cache/tarkvane/web-libs}/$key"
installed=(lib/libz.a lib/libpng16.a lib/libjpeg.a include/zlib.h include/png.h include/jpeglib.h
           lib/pkgconfig/zlib.pc lib/pkgconfig/libpng.pc lib/pkgconfig/libjpeg.pc)

complete() {
  local file
  for file in "${installed[@]}"; do [[ -f "$prefix/$file" ]] || return 1; done
}

build_all() {
  local build="$prefix/build" jobs zlib png jpeg
  jobs=$(nproc)
  zlib=$(fetch zlib)
  mkdir -p "$build/zlib"
  (cd "$build/zlib" && emconfigure "$zlib/configure" --static --prefix="$prefix" && emmake make -j"$jobs" install)

  # A cross build runs no test programs (Node 20 cannot start emcc's without --no-experimental-fetch);
  # emptying the program lists keeps libpng's tools and test programs out of the build.
  png=$(fetch libpng1.6)
  mkdir -p "$build/libpng"
  (cd "$build/libpng" &&
     emconfigure "$png/configure" --host=wasm32-unknown-emscripten --disable-shared --enable-static \
       --disable-hardware-optimizations --prefix="$prefix" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" &&
     emmake make -j"$jobs" install bin_PROGRAMS= check_PROGRAMS=)

  # Only the library is built, as the programs install nothing the web build needs and cost a link
  # each; so its public headers, archive and pkg-config file are installed here rather than by cmake.
  # Node 20 refuses emcmake's bare node as the emulator for the build's test runs.
  jpeg=$(fetch libjpeg-turbo)
  emcmake cmake -S "$jpeg" -B "$build/libjpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
  cmake --build "$build/libjpeg" --target jpeg-static
  install -m644 -Dt "$prefix/lib" "$build/libjpeg/libjpeg.a"
  install -m644 -Dt "$prefix/lib/pkgconfig" "$build/libjpeg/pkgscripts/libjpeg.pc"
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
