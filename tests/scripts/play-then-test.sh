#!/usr/bin/env bash
# A tree configured as ./play.sh configures it holds the game alone; once ./test.sh has run on it, every
# test program and benchmark is in it and warnings are errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/play-then-test.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/build"
test_programs=(runtime_tests game_tests e2e_tests soak_tests sheet_tool_tests level_tool_tests
               balance_tool_tests bench_core_frame)

targets() { cmake --build "$tree" --target help | sed -n 's/^\([A-Za-z0-9_.-]*\): .*/\1/p'; }

"$root/scripts/setup.sh" "$tree" Release >/dev/null
for program in "${test_programs[@]}"; do
  if targets | grep -qx "$program"; then echo "a tree for playing builds $program" >&2; exit 1; fi
done
targets | grep -qx sweet-bounce || { echo "a tree for playing does not build the game" >&2; exit 1; }

"$root/scripts/setup.sh" --tests "$tree" Release >/dev/null
for program in "${test_programs[@]}"; do
  targets | grep -qx "$program" || { echo "after the test set-up the tree lacks $program" >&2; exit 1; }
done
grep -qx 'SB_WERROR:BOOL=ON' "$tree/CMakeCache.txt" || { echo "warnings are not errors after the test set-up" >&2; exit 1; }
echo "ok"
