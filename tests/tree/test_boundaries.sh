#!/usr/bin/env bash
# The include-rule check passes on the engine's sources and reports each breach of a fixture
# tree built to break every rule once.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:?usage: test_boundaries.sh SRC_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }

"$here/check_boundaries.sh" "$src" || fail "the engine's sources break the include rules"

report=$("$here/check_boundaries.sh" "$here/fixture/src") && fail "the fixture passed"
expected=(
  "platform/audio/: no level in the platform table"
  "game/base.cpp:2: game/ depends upward on world/"
  "platform/d3dx/d3dx_texture.cpp:2: platform/d3dx/ depends upward on platform/gfx/gl/"
  "platform/gl/immediate/immediate_gl.cpp:2: platform/gl/ depends upward on platform/gfx/gl/"
  "platform/image/png_decoder.cpp:3: platform/image/ depends upward on platform/window/"
  "platform/input/key_map.cpp:2: platform/input/ depends upward on platform/web/"
  "platform/web/web_gl_context.cpp:3: platform/web/ depends upward on platform/gfx/gl/"
  "render/bad_texture.cpp:2: system header outside the platform layer: #include <GL/gl.h>"
  "render/bad_texture.cpp:3: system header outside the platform layer: #include <png.h>"
  "render/bad_texture.cpp:5: render/ depends upward on app/"
  "render/bad_texture.cpp:6: only the OpenGL folders include platform/gl/: platform/gl/gl_api.h"
  "render/bad_texture.cpp:7: platform/window/window_native.h brings system headers outside the platform layer"
  "scene/title.cpp:2: only the OpenGL folders include platform/gfx/gl/: platform/gfx/gl/gl_device.h"
  "scene/title.cpp:3: engine code includes the testing library: testing/frame_capture.h"
  "14 include rule breach(es)"
)
[[ "$report" == "$(printf '%s\n' "${expected[@]}")" ]] || fail "unexpected report:
$report"
echo "include rules and their fixture: ok"
