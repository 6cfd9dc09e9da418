#!/usr/bin/env bash
# Fuzzes every reader of a file from disk with libFuzzer (clang 14, address and undefined sanitizers),
# in its own tree build-fuzz/.
#   ./fuzz.sh [SECONDS]   fuzz each target for SECONDS (60 by default); new inputs go to build-fuzz/corpus/
# A crash leaves its input in build-fuzz/artifacts/TARGET/; once mended, keep it in fuzz/corpus/TARGET/,
# which the sanitizer tree's tests (fuzz_replay_TARGET) replay. fuzz/TARGET.dict, where there is one,
# lists words of the format for the mutations.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${SB_JOBS:-8}"
seconds=60
case "${1:-}" in
  "") ;;
  *[!0-9]* | 0) echo "usage: ./fuzz.sh [SECONDS]" >&2; exit 2 ;;
  *) seconds="$1" ;;
esac

CC=clang-14 CXX=clang++-14 "$root/scripts/setup.sh" --tests build-fuzz RelWithDebInfo -DSB_FUZZ=ON
cmake --build "$root/build-fuzz" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for list in "$root"/build-fuzz/seeds/*.list; do
  target="$(basename "$list" .list)"
  seeds="$root/build-fuzz/seeds/$target" found="$root/build-fuzz/corpus/$target"
  artifacts="$root/build-fuzz/artifacts/$target"
  rm -rf "$seeds" && mkdir -p "$seeds" "$found" "$artifacts" "$root/fuzz/corpus/$target"
  n=0
  while read -r file; do n=$((n + 1)); cp "$file" "$seeds/$n-$(basename "$file")"; done < "$list"
  run=("$root/build-fuzz/fuzz/fuzz_$target" -artifact_prefix="$artifacts/" -rss_limit_mb=4096 -timeout=30)
  [ -f "$root/fuzz/$target.dict" ] && run+=(-dict="$root/fuzz/$target.dict")
  echo "== $target: fuzzing for $seconds s"
  "${run[@]}" -max_total_time="$seconds" -print_final_stats=1 "$found" "$seeds" "$root/fuzz/corpus/$target"
done
