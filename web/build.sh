#!/usr/bin/env bash
# Builds the game for the browser into build-web/: the page, the program, its files in two packs (what the
# menu needs, and what comes after it), the manifest and its icons, and the service worker. The libraries are built for WebAssembly once, from Debian's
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

# The native build's packages pin the library versions, and its tools make the sounds and the icons.
"$root/scripts/setup.sh" build Release
cmake --build "$root/build" -j "$jobs" --target generated_assets sweet-bounce-icon

source "$root/web/libraries.sh"

mkdir -p "$out/cmake"
if [ ! -f "$out/cmake/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >"$out/cmake/configure.log" 2>&1 ||
    { tail -30 "$out/cmake/configure.log" >&2; exit 1; }
fi
cmake --build "$out/cmake" -j "$jobs" --target sweet-bounce

/usr/bin/python3 "$root/web/pack-fonts.py" "$root/assets" "$out/fonts"
"$root/build/packaging/sweet-bounce-icon" "$root/assets/Sprite/AppIcon.svg" "$out/icons" 32 192 512
/usr/bin/python3 "$root/web/make-site.py" --out "$out" --program "$out/cmake/app" --icons "$out/icons" \
  --assets "$root/assets" --generated "$root/build/generated-assets" --fonts "$out/fonts"

echo "web: build-web/ ready in $((SECONDS - started)) s; serve it with web/serve.sh"
