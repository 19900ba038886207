#!/usr/bin/env bash
# Builds the image libraries the decoders sit on (zlib, libpng, libjpeg-turbo) from Debian's
# source packages with the fuzz build's instrumentation, as static libraries with pkg-config
# files, so that libFuzzer's coverage and the sanitizers reach inside them.
#   scripts/fuzz_libs.sh [CACHE]   (default: $TARKVANE_FUZZ_LIBS or ~/.cache/tarkvane/fuzz-libs)
# Does nothing when CACHE/lib/pkgconfig already has all three. The source packages are fetched
# through a private apt configuration under CACHE/apt (the system's own archive, as deb-src),
# which leaves the system's sources and package lists untouched.
set -euo pipefail
cache=${1:-${TARKVANE_FUZZ_LIBS:-$HOME/.cache/tarkvane/fuzz-libs}}
pc="$cache/lib/pkgconfig"
if [[ -f "$pc/zlib.pc" && -f "$pc/libpng.pc" && -f "$pc/libjpeg.pc" ]]; then exit 0; fi

export CC=clang CXX=clang++
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
export CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="-fsanitize=address,undefined"
export PKG_CONFIG_PATH="$pc"
apt_dir="$cache/apt"
src="$cache/src"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src"

# The archive the system installs from, as source entries: one-line and deb822 lists alike.
sed -n 's/^deb /deb-src /p' /etc/apt/sources.list 2>/dev/null >"$apt_dir/sources.list" || true
for list in /etc/apt/sources.list.d/*.sources; do
  [[ -e "$list" ]] && sed 's/^Types:.*$/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
done
for list in /etc/apt/sources.list.d/*.list; do
  [[ -e "$list" ]] && sed -n 's/^deb /deb-src /p' "$list" >>"$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
compgen -G "$apt_dir/lists/*Sources*" >/dev/null || apt-get "${apt_opts[@]}" update -qq

# Unpacks source package `name` under src/ (once) and prints its directory: the newest version
# the archive really serves, since an index may list a version whose files are not there.
fetch() {
  local name=$1
  local dir version
  dir=$(find "$src/$name" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1)
  if [[ -z "$dir" ]]; then
    mkdir -p "$src/$name"
    for version in $(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -rVu); do
      (cd "$src/$name" && apt-get "${apt_opts[@]}" source -qq "$name=$version" >/dev/null 2>&1) && break
      echo "$name $version is not served; trying an older one" >&2
    done
    dir=$(find "$src/$name" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [[ -n "$dir" ]] || { echo "cannot fetch the source package $name" >&2; exit 1; }
  fi
  echo "$dir"
}

jobs=$(nproc)
if [[ ! -f "$pc/zlib.pc" ]]; then
  zlib=$(fetch zlib)
  (cd "$zlib" && ./configure --static --prefix="$cache" >/dev/null && make -j"$jobs" >/dev/null && make install >/dev/null 2>&1)
fi

if [[ ! -f "$pc/libpng.pc" ]]; then
  png=$(fetch libpng1.6)
  (cd "$png" && ./configure --disable-shared --enable-static --disable-hardware-optimizations --prefix="$cache" \
     CPPFLAGS="-I$cache/include" LDFLAGS="$LDFLAGS -L$cache/lib" >/dev/null &&
     make -j"$jobs" >/dev/null && make install >/dev/null 2>&1)
fi

if [[ ! -f "$pc/libjpeg.pc" ]]; then
  jpeg=$(fetch libjpeg-turbo)
  cmake -S "$jpeg" -B "$jpeg/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$cache" \
    -DCMAKE_INSTALL_LIBDIR="$cache/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="" >/dev/null
  cmake --build "$jpeg/build-fuzz" >/dev/null
  cmake --install "$jpeg/build-fuzz" >/dev/null
fi
echo "instrumented zlib, libpng and libjpeg in $cache"
