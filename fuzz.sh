#!/usr/bin/env bash
# Fuzzes every reader of a file from disk with libFuzzer (clang 14, address and undefined sanitizers),
# in its own tree build-fuzz/.
#   ./fuzz.sh [SECONDS]   fuzz each target for SECONDS (60 by default); new inputs go to build-fuzz/corpus/
#   ./fuzz.sh --replay    run each target once over its seeds and kept inputs, as CI does
# A crash leaves its input in build-fuzz/artifacts/TARGET/; once mended, keep it in fuzz/corpus/TARGET/.
# fuzz/TARGET.dict, where there is one, lists words of the format for the mutations.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${SB_JOBS:-8}"
replay=false seconds=60
case "${1:-}" in
  --replay) replay=true ;;
  "") ;;
  *[!0-9]* | 0) echo "usage: ./fuzz.sh [SECONDS] | --replay" >&2; exit 2 ;;
  *) seconds="$1" ;;
esac

CC=clang-14 CXX=clang++-14 "$root/scripts/setup.sh" build-fuzz RelWithDebInfo -DSB_FUZZ=ON
cmake --build "$root/build-fuzz" -j "$jobs"

# The shipped files and the test fixtures each target starts from.
seeds_of() {
  case "$1" in
    level_file) ls "$root"/assets/Config/Spawn.json "$root"/tests/fixtures/game/levels/*/Config/Spawn.json ;;
    language_file) ls "$root"/assets/Config/language_config.xml ;;
    user_data) ls "$root"/tests/fixtures/saved/User*.json ;;
    setting_data) ls "$root"/tests/fixtures/saved/Setting*.json ;;
    level_data) ls "$root"/tests/fixtures/saved/Level*.json ;;
    template) find "$root/assets" "$root/tests/fixtures" -name '*.prefab.json' ;;
    sprite_settings) find "$root/assets" "$root/tests/fixtures" -name '*.sprite.json' ;;
    *) echo "fuzz.sh: no seeds listed for $1" >&2; return 1 ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for source in "$root"/fuzz/*.cpp; do
  target="$(basename "$source" .cpp)"
  seeds="$root/build-fuzz/seeds/$target" found="$root/build-fuzz/corpus/$target"
  artifacts="$root/build-fuzz/artifacts/$target"
  rm -rf "$seeds" && mkdir -p "$seeds" "$found" "$artifacts" "$root/fuzz/corpus/$target"
  n=0
  while read -r file; do n=$((n + 1)); cp "$file" "$seeds/$n-$(basename "$file")"; done < <(seeds_of "$target")
  run=("$root/build-fuzz/fuzz/fuzz_$target" -artifact_prefix="$artifacts/" -rss_limit_mb=4096 -timeout=30)
  [ -f "$root/fuzz/$target.dict" ] && run+=(-dict="$root/fuzz/$target.dict")
  if $replay; then
    echo "== $target: replaying its seeds and kept inputs"
    "${run[@]}" -runs=0 "$seeds" "$root/fuzz/corpus/$target"
  else
    echo "== $target: fuzzing for $seconds s"
    "${run[@]}" -max_total_time="$seconds" -print_final_stats=1 "$found" "$seeds" "$root/fuzz/corpus/$target"
  fi
done
