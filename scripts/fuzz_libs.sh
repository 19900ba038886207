#!/usr/bin/env bash
# Builds the image libraries the decoders sit on (zlib, libpng, libjpeg-turbo) from Debian's
# source packages with the fuzz build's instrumentation, as static libraries with pkg-config
# files, so that libFuzzer's coverage and the sanitizers reach inside them.
#   scripts/fuzz_libs.sh [CACHE]   (default: $TARKVANE_FUZZ_LIBS or ~/.cache/tarkvane/fuzz-libs)
# Does nothing when CACHE/lib/pkgconfig already has all three. The source packages are unpacked
# under $TARKVANE_DEBIAN_SRC (default ~/.cache/tarkvane/debian-src, shared with the web build's
# libraries, see lib/debian_source.sh) and built out of tree under CACHE/build.
set -euo pipefail
cache=${1:-${TARKVANE_FUZZ_LIBS:-$HOME/.cache/tarkvane/fuzz-libs}}
pc="$cache/lib/pkgconfig"
if [[ -f "$pc/zlib.pc" && -f "$pc/libpng.pc" && -f "$pc/libjpeg.pc" ]]; then exit 0; fi

export CC=clang CXX=clang++
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
export CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="-fsanitize=address,undefined"
export PKG_CONFIG_PATH="$pc"
# shellcheck source=lib/debian_source.sh
source "$(dirname "$0")/lib/debian_source.sh"
debian_source_setup "${TARKVANE_DEBIAN_SRC:-$HOME/.cache/tarkvane/debian-src}"
build="$cache/build"

jobs=$(nproc)
if [[ ! -f "$pc/zlib.pc" ]]; then
  zlib=$(fetch zlib)
  mkdir -p "$build/zlib"
  (cd "$build/zlib" && "$zlib/configure" --static --prefix="$cache" >/dev/null && make -j"$jobs" >/dev/null && make install >/dev/null 2>&1)
fi

if [[ ! -f "$pc/libpng.pc" ]]; then
  png=$(fetch libpng1.6)
  mkdir -p "$build/libpng"
  (cd "$build/libpng" && "$png/configure" --disable-shared --enable-static --disable-hardware-optimizations --prefix="$cache" \
     CPPFLAGS="-I$cache/include" LDFLAGS="$LDFLAGS -L$cache/lib" >/dev/null &&
     make -j"$jobs" >/dev/null && make install >/dev/null 2>&1)
fi

if [[ ! -f "$pc/libjpeg.pc" ]]; then
  jpeg=$(fetch libjpeg-turbo)
  cmake -S "$jpeg" -B "$build/libjpeg" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$cache" \
    -DCMAKE_INSTALL_LIBDIR="$cache/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="" >/dev/null
  cmake --build "$build/libjpeg" >/dev/null
  cmake --install "$build/libjpeg" >/dev/null
fi
echo "instrumented zlib, libpng and libjpeg in $cache"
