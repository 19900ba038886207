#!/usr/bin/env bash
# Builds the game for the web and serves it on 127.0.0.1:
#   scripts/web.sh [--build-only] [--port N]
# Installs what the web build needs (Debian's emscripten, Node.js, ffmpeg for the videos, and
# Chromium with the npm packages of tests/web for the browser tests), builds zlib, libpng and
# libjpeg-turbo for the web from Debian's source packages into a cache outside the tree
# (scripts/web_libs.sh), builds build-web/ and serves build-web/tarkvane.html. The page's query
# passes options: ?scene=demo, ?stats=1, ?digest=60, ?replay=PATH (a recording on the same site).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_only=0
port=8000
while (($#)); do
  case $1 in
    --build-only) build_only=1 ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/deps.sh" "$root/scripts/web-packages.txt"
# Node.js comes with emscripten; npm too where Node.js is Debian's. A Node.js of another origin
# brings its own npm and refuses Debian's.
command -v npm >/dev/null || "$root/scripts/deps.sh" <(echo npm)
# emcc's JavaScript optimiser needs Debian's acorn, which Node finds only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
(cd "$root/tests/web" && { [[ -d node_modules/puppeteer-core ]] && npm ls --silent >/dev/null 2>&1 || npm ci --silent --no-audit --no-fund; })
libs=$("$root/scripts/web_libs.sh" | tail -n1)
source "$root/scripts/lib/compiler_cache.sh"
# emcc runs its clang through the wrapper it is given.
compiler_cache && export EM_COMPILER_WRAPPER=ccache
# emcmake's own emulator is a Node invocation that Node 20 refuses; the tests under Node need
# its fetch off, as emscripten's output brings its own.
# Unity builds as in scripts/build.sh: every emcc start costs a second of its own.
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARKVANE_WEB_LIBS="$libs" \
  -DTARKVANE_UNITY_BUILD=ON \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$root/build-web"
((build_only)) && exit 0
echo "open http://127.0.0.1:$port/tarkvane.html (?scene=demo, ?scene=title, ?stats=1) — Ctrl+C stops the server"
exec node "$root/web/serve.mjs" "$root/build-web" --port "$port"
