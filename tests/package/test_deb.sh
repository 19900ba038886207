#!/usr/bin/env bash
# The Debian packages CPack makes of a build: the game's depends on the runtime packages of the
# system libraries it links and holds the game, its data, desktop entry, icon and documentation
# and nothing of the engine's development files; the development package holds those. Unpacked
# into a folder (no system install), the game runs from another working directory, finds its data
# beside its executable and shows the play scene's textured models without a box. lintian reports
# no error on either package.
# usage: test_deb.sh BUILD_DIR REPOSITORY_ROOT
source "$2/tests/e2e/common.sh" package "$@"
build=$(realpath "$1")

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
(cd "$build" && cpack -G DEB -B "$dir/cpack") > "$dir/cpack.txt" 2>&1 || fail "cpack: $(cat "$dir/cpack.txt")"
arch=$(dpkg --print-architecture)
game_deb=$dir/cpack/tarkvane_${version}-1_${arch}.deb
development_deb=$dir/cpack/libtarkvane-dev_${version}-1_${arch}.deb
[[ -f "$game_deb" && -f "$development_deb" ]] || fail "packages made: $(ls "$dir/cpack")"

# Field $2 of package $1's control file.
control_field() { dpkg-deb --field "$1" "$2"; }

[[ $(control_field "$game_deb" Version) == "${version}-1" ]] || fail "version $(control_field "$game_deb" Version)"
game_depends=$(control_field "$game_deb" Depends)
development_depends=$(control_field "$development_deb" Depends)
echo "Depends: $game_depends"
# Each library the game runs with, and the same for the development package (regular expressions
# on package names, whose numbers change with the library's ABI).
for runtime in 'libsdl2-2\.0-0' 'libsdl2-ttf-2\.0-0' 'libfontconfig1' 'libgl1' 'libglu1-mesa' 'libpng16-16' \
               'libjpeg62-turbo' 'zlib1g' 'libavformat[0-9]+' 'libavcodec[0-9]+' 'libswscale[0-9]+' \
               'libavutil[0-9]+' 'libc6' 'libstdc\+\+6'; do
  grep -qE "(^|, )$runtime \(>= [^)]+\)" <<< "$game_depends" || fail "the game does not depend on $runtime"
done
for development in 'libsdl2-dev' 'libsdl2-ttf-dev' 'libfontconfig-dev' 'libgl-dev' 'libglu1-mesa-dev' \
                   'libpng-dev' 'libjpeg62-turbo-dev' 'zlib1g-dev' 'libavformat-dev' 'libavcodec-dev' \
                   'libswscale-dev' 'libavutil-dev'; do
  grep -qE "(^|, )$development \(" <<< "$development_depends" ||
    fail "the development package does not depend on $development: $development_depends"
done
! grep -q -- '-dev' <<< "$game_depends" || fail "the game depends on development packages: $game_depends"

# Each package holds its own files only.
dpkg-deb --contents "$game_deb" | awk '{print $6}' > "$dir/game.txt"
dpkg-deb --contents "$development_deb" | awk '{print $6}' > "$dir/development.txt"
for file in ./usr/bin/tarkvane ./usr/share/tarkvane/data/MODEL/octupas.x ./usr/share/applications/tarkvane.desktop \
            ./usr/share/icons/hicolor/64x64/apps/tarkvane.png ./usr/share/doc/tarkvane/copyright; do
  grep -qxF "$file" "$dir/game.txt" || fail "the game package lacks $file"
done
! grep -E '^\./usr/(include|lib)/|/data/log\.txt$' "$dir/game.txt" || fail "the game package holds the above"
for file in ./usr/lib/cmake/Tarkvane/TarkvaneConfigVersion.cmake ./usr/include/tarkvane/scene/scene_manager.h \
            ./usr/share/doc/libtarkvane-dev/copyright; do
  grep -qxF "$file" "$dir/development.txt" || fail "the development package lacks $file"
done
! grep -E '^\./usr/(bin|share/tarkvane)/|/include/tarkvane/testing/' "$dir/development.txt" ||
  fail "the development package holds the above"

lintian "$game_deb" "$development_deb" > "$dir/lintian.txt" 2>&1 || true
! grep '^E:' "$dir/lintian.txt" || fail "lintian reports errors"
grep -E '^[WEI]:' "$dir/lintian.txt" || true

# The game unpacked, run from elsewhere: its data root is the installed one beside it.
dpkg-deb -x "$game_deb" "$dir/root"
mkdir -p "$dir/elsewhere"
xs_start
shoot_game_in "$dir/elsewhere" "$dir/play.png" "$dir/root/usr/bin/tarkvane"
grep -qF "data root: $dir/root/usr/share/tarkvane/data (installed beside the executable)" "$dir/play.png.log" ||
  fail "$(grep 'data root' "$dir/play.png.log")"
! grep '^\[' "$dir/play.png.log" || fail "a box was shown"
model=$(untextured_model "$dir/play.png")
[[ -z "$model" ]] || fail "no textured model at ($model)"
echo "Debian packages: ok"
