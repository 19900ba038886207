#!/usr/bin/env bash
# The installed engine on its own: a build installed into a fresh prefix, its headers the engine's
# API, complete, and free of system headers, of the readers' and the OpenGL device's internals and
# of test code; a request for a version it is not refused; then examples/hello configured with
# only that prefix to find the engine, built, and run headless for a few ticks beside a copy of
# its one model.
set -euo pipefail
build=$1 root=$2
ticks=5
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.txt" || fail "install: $(cat "$work/install.txt")"
include=$prefix/include/tarkvane
cd "$include"
system=$(grep -rlE '^#include <[^>]*[./][^>]*>' . | sed 's|^\./||' || true)
[[ -z "$system" ]] || fail "installed headers with system headers: $system"
# What a game builds on: the engine's folders, and the platform interfaces they expose.
for api in app scene render effects world input debug video math platform/gfx/device.h \
           platform/gfx/d3dx_math.h platform/d3dx/d3dx_mesh.h platform/window/window.h; do
  [[ -e "$api" ]] || fail "$api is not installed"
done
# Of the platform's OpenGL only the context the engine hands its device, nothing of the OpenGL
# device; no reader's or SDL-facing internals; nothing of the testing library.
opengl=$(ls platform/gl | tr '\n' ' ')
[[ "$opengl" == "gl_context.h " ]] || fail "OpenGL headers installed: $opengl"
internal=$(ls -d testing platform/gfx/gl platform/image/image_decoders.h platform/xfile/x_*.h platform/window/window_native.h \
  platform/font/font_face.h platform/input/sdl_raw_state_source.h 2>/dev/null || true)
[[ -z "$internal" ]] || fail "internal headers are installed: $internal"
while IFS= read -r included; do
  [[ -f "$included" ]] || fail "an installed header includes $included, which is not installed"
done < <(grep -rhoE '^#include "[^"]+"' . | cut -d'"' -f2 | sort -u)

# The prefix alone: no prefix path from the environment, no package registry.
env -u CMAKE_PREFIX_PATH cmake -S "$root/examples/hello" -B "$work/hello" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF > "$work/configure.txt" 2>&1 ||
  fail "configure: $(cat "$work/configure.txt")"
found=$(sed -n 's/^Tarkvane_DIR:PATH=//p' "$work/hello/CMakeCache.txt")
[[ "$found" == "$prefix"/* ]] || fail "the package came from $found, not from the prefix"

# A newer version than the installed one is refused by the package's version check.
mkdir "$work/newer"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(Newer LANGUAGES NONE)\nfind_package(Tarkvane 9.0 REQUIRED)\n' \
  > "$work/newer/CMakeLists.txt"
! env -u CMAKE_PREFIX_PATH cmake -S "$work/newer" -B "$work/newer/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF > "$work/newer.txt" 2>&1 || fail "find_package(Tarkvane 9.0) was accepted"
grep -qF "TarkvaneConfig.cmake, version: $version" "$work/newer.txt" ||
  fail "find_package(Tarkvane 9.0) was not refused by the version check: $(cat "$work/newer.txt")"
cmake --build "$work/hello" -j2 > "$work/build.txt" 2>&1 || fail "build: $(cat "$work/build.txt")"

# What hello reads: the octopus and its textures, and the debug overlay's graph background.
mkdir -p "$work/run/data/MODEL" "$work/run/data/TEXTURE"
cp "$root/data/MODEL/octupas.x" "$work/run/data/MODEL/"
cp "$root"/data/TEXTURE/{octupas,octupas_eye,background}.jpg "$work/run/data/TEXTURE/"
cd "$work/run"
status=0
SDL_VIDEODRIVER=offscreen TARKVANE_HEADLESS_BOXES=1 LIBGL_ALWAYS_SOFTWARE=1 \
  timeout 120 "$work/hello/hello" --scene hello --ticks "$ticks" > out.txt 2> err.txt || status=$?
((status == 0)) || fail "hello exited with $status: $(cat err.txt)"
grep -qF "hello: data/MODEL/octupas.x loaded" out.txt || fail "no model: $(cat out.txt err.txt)"
grep -qF "hello: quitting after $ticks ticks" out.txt || fail "no quit after $ticks ticks: $(cat out.txt)"
"$work/hello/hello" --help | grep -qE "^  hello +the octopus" || fail "--help does not list the registered scene"
! grep -E "refused|ERROR" err.txt || fail "hello could not read all it needs"
echo "install, headers, hello against the prefix: ok"
