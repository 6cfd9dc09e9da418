#!/usr/bin/env bash
# Lets the automatic player play BATTLES battles (default 500) in one headless process and prints, every
# 50 battles and at the end, what the process holds: pools per template, objects, resident memory and
# the mean cost of a frame. Further arguments go to the game (--seed N, --report-every N, --assets DIR).
# SB_SOAK_TREE=build-asan runs it on the sanitizer build, whose reports end the run with an error.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
battles="${1:-500}"
shift $(($# > 0 ? 1 : 0))
tree="${SB_SOAK_TREE:-build}"

if [ "$tree" = build-asan ]; then
  "$root/scripts/setup.sh" "$tree" RelWithDebInfo -DSB_SANITIZE=ON
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
else
  "$root/scripts/setup.sh" "$tree" Release
fi
cmake --build "$root/$tree" -j "${SB_JOBS:-$(nproc)}" --target sweet-bounce

# Saves, the log and the session's record go to a scratch folder, so the player's own stay untouched.
data="$(mktemp -d "${TMPDIR:-/tmp}/sweet-bounce-soak.XXXXXX")"
trap 'rm -rf "$data"' EXIT
echo "soak on $tree"
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/$tree/app/sweet-bounce" --headless --seed 1 \
  --data-dir "$data" --soak "$battles" "$@" 2>"$data/stderr.txt" || status=$?
if [ "$status" != 0 ]; then
  echo "soak: the game stopped with exit code $status; the end of what it printed:" >&2
  tail -n 60 "$data/stderr.txt" >&2
fi
exit "$status"
