#!/usr/bin/env bash
# Builds and runs every test: release build first, then the sanitizer build, whose tests also replay
# the fuzz targets' kept inputs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${SB_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_tree() {
  local dir="$1" type="$2"; shift 2
  "$root/scripts/setup.sh" --tests "$dir" "$type" "$@"
  cmake --build "$root/$dir" -j "$jobs"
  ctest --test-dir "$root/$dir" --output-on-failure -j "$jobs" --timeout 300
}

"$root/scripts/setup.sh" --tests build Release
"$root/scripts/check-format.sh"
"$root/scripts/check-sdl-includes.sh"
run_tree build Release
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tree build-asan RelWithDebInfo -DSB_SANITIZE=ON
# The browser build and its test, where the web libraries are cached (a first ./web/build.sh makes them).
if compgen -G "${SB_WEB_CACHE:-$HOME/.cache/sweet-bounce-web}/stamps/*" >/dev/null; then
  SB_JOBS="$jobs" "$root/web/build.sh"
  "$root/web/browser-test.py" "$root/build-web"
else
  echo "Skipping the web build: no web library cache (run ./web/build.sh once to make it)"
fi
