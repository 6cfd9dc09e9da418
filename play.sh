#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts the game; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/setup.sh" build Release
cmake --build "$root/build" -j "${SB_JOBS:-$(nproc)}" --target sweet-bounce
exec "$root/build/app/sweet-bounce" "$@"
