#!/usr/bin/env bash
# The CPU share of a still screen (a paused battle) against a moving one, side by side under one Xvfb.
# Usage: scripts/idle-cost.sh [MOVING_SCREEN] [SECONDS]   (default: start 20; see bench/idle_window.cpp)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
workload="$root/build/bench/bench_idle_window"
moving="${1:-start}"
seconds="${2:-20}"
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" paused "$3" 2>/dev/null & still=$!
  "$1" "$2" "$3" 2>/dev/null & moving=$!
  wait $still && wait $moving
' idle-cost "$workload" "$moving" "$seconds"
