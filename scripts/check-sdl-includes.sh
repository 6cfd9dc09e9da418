#!/usr/bin/env bash
# Fails, naming the files, when a source of the runtime outside runtime/platform/, of game/ or of app/
# includes a header of SDL, SDL_image, SDL_ttf or SDL_mixer, or a header of one of the platform's SDL
# drivers (runtime/platform/KIND/sdl/): those are reached through the drivers' interfaces. Tools, tests,
# benchmarks and fuzz targets may include them.
# Usage: scripts/check-sdl-includes.sh [TREE]   (the repository by default)
set -euo pipefail
tree="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$tree"
folders=()
for folder in runtime game app; do [ -d "$folder" ] && folders+=("$folder"); done
((${#folders[@]})) || exit 0
bad=$(find "${folders[@]}" -path runtime/platform -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]((SDL2/)?SDL(_[A-Za-z0-9_]+)?\.h|runtime/platform/[A-Za-z0-9_]+/sdl/[^>"]*)[>"]' |
  sort || true)
if [ -n "$bad" ]; then
  echo "SDL or SDL driver headers outside runtime/platform/ (reach SDL through a driver there):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  exit 1
fi
