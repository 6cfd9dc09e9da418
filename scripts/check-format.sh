#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what the pinned formatter makes of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
differs() { ! clang-format-14 --dry-run -Werror "$1" >/dev/null 2>&1; }
bad=()
while IFS= read -r -d '' file; do
  # A second look before blaming the file: on a machine short of memory the formatter itself can fail.
  if differs "$file" && differs "$file"; then bad+=("$file"); fi
done < <(git ls-files -z '*.cpp' '*.h')
if ((${#bad[@]})); then
  echo "Not formatted (run: clang-format-14 -i FILE):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  clang-format-14 --dry-run -Werror "${bad[0]}" 2>&1 | head -n 5 >&2 || true
  exit 1
fi
