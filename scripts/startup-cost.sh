#!/usr/bin/env bash
# Instructions (callgrind) from start to the end of the start scene's first headless frame.
# Usage: scripts/startup-cost.sh [BINARY]   (default build/app/sweet-bounce)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/app/sweet-bounce}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$binary" --headless --frames 1 --seed 1 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; exit 1; }
instructions="$(grep -m1 -oP '(?<=Collected : )[0-9]+' "$work/run.log")"
echo "instructions to the first frame: $instructions"
