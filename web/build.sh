#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, sweet-bounce.js and .wasm, and the packed
# assets (sweet-bounce.data with its loader). The libraries are built for WebAssembly once, from Debian's
# source packages, into a cache outside the clone ($SB_WEB_CACHE, default ~/.cache/sweet-bounce-web).
# Usage: web/build.sh   (SB_JOBS sets the build's parallel jobs, default 4)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${SB_WEB_CACHE:-$HOME/.cache/sweet-bounce-web}"
jobs="${SB_JOBS:-4}"
out="$root/build-web"
started=$SECONDS

# Emscripten's JavaScript optimizer needs acorn, which Debian installs as a node module of its own.
export NODE_PATH=/usr/share/nodejs
"$root/scripts/setup-web.sh"

# The native build's packages pin the library versions, and its tools make the generated sounds.
"$root/scripts/setup.sh" build Release
cmake --build "$root/build" -j "$jobs" --target generated_assets

source "$root/web/libraries.sh"

mkdir -p "$out/cmake"
if [ ! -f "$out/cmake/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >"$out/cmake/configure.log" 2>&1 ||
    { tail -30 "$out/cmake/configure.log" >&2; exit 1; }
fi
cmake --build "$out/cmake" -j "$jobs" --target sweet-bounce

/usr/bin/python3 "$root/web/pack-fonts.py" "$root/assets" "$out/fonts"
/usr/bin/python3 /usr/share/emscripten/tools/file_packager.py "$out/sweet-bounce.data" \
  --preload "$root/assets@/assets" "$root/build/generated-assets@/generated-assets" "$out/fonts@/fonts" \
  --js-output="$out/sweet-bounce.data.js" >/dev/null 2>&1
cp "$out/cmake/app/sweet-bounce.js" "$out/cmake/app/sweet-bounce.wasm" "$out/"
cp "$root/web/shell.html" "$out/index.html"

echo "web: build-web/ ready in $((SECONDS - started)) s; serve it with web/serve.sh"
