#!/usr/bin/env bash
# The SDL include check: each planted file alone in a tree passes or fails as its place says.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$root/scripts/check-sdl-includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
# expected  file                           line
cases=(
  "fail|runtime/ui/Panel.cpp|#include <SDL.h>"
  "fail|runtime/render/Sprite.h|#include <SDL2/SDL_image.h>"
  "fail|game/audio/Sound.cpp|  #  include \"SDL_mixer.h\""
  "fail|app/main.cpp|#include <SDL_ttf.h>"
  "fail|runtime/core/Keys.h|#include <SDL_keycode.h>"
  "pass|runtime/platform/Window.cpp|#include <SDL.h>"
  "pass|runtime/platform/audio/sdl/Device.cpp|#include <SDL_mixer.h>"
  "pass|tools/screens/main.cpp|#include <SDL_image.h>"
  "pass|tests/runtime/SpriteTest.cpp|#include <SDL2/SDL.h>"
  "pass|runtime/render/Server.cpp|#include \"runtime/platform/SdlEvents.h\""
  "fail|runtime/audio/Clip.cpp|#include \"runtime/platform/audio/sdl/MixerSamples.h\""
  "pass|runtime/audio/Server.cpp|#include \"runtime/platform/audio/AudioDrivers.h\""
  "pass|runtime/platform/audio/AudioDrivers.cpp|#include \"runtime/platform/audio/sdl/MixerSamples.h\""
  "pass|runtime/ui/Text.cpp|// drawn with SDL_ttf, see <SDL_ttf.h>"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r expected file line <<<"$entry"
  rm -rf "${work:?}"/*
  mkdir -p "$work/$(dirname "$file")"
  printf '%s\n' "$line" >"$work/$file"
  if "$check" "$work" 2>/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "$file with '$line': expected $expected, got $got" >&2
    failures=$((failures + 1))
  fi
done
# The message names the file.
mkdir -p "$work/game/ui"
echo '#include <SDL.h>' >"$work/game/ui/Page.cpp"
message="$("$check" "$work" 2>&1 || true)"
if ! grep -q 'game/ui/Page.cpp' <<<"$message"; then
  echo "the failure does not name game/ui/Page.cpp" >&2
  failures=$((failures + 1))
fi
# The repository itself keeps SDL in the platform layer.
"$check" || failures=$((failures + 1))
exit $((failures > 0))
