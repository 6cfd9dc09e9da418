#!/usr/bin/env bash
# Shared by play.sh and test.sh: install missing Debian packages, then configure a build tree.
# Usage: scripts/setup.sh [--tests] BUILD_DIR BUILD_TYPE [extra cmake args...]
#   --tests  also installs what testing needs and turns the tests, benchmarks and -Werror on.
# A tree is configured only when it has none; options given (--tests or extra args) are applied to an
# existing tree too, so a tree ./play.sh made gets every test once ./test.sh runs on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

lists=("$root/scripts/packages.txt")
options=()
if [ "${1:-}" = --tests ]; then
  shift
  lists+=("$root/scripts/test-packages.txt")
  options+=(-DSB_TESTS=ON -DSB_BENCHMARKS=ON -DSB_WERROR=ON)
fi

mapfile -t wanted < <(cat "${lists[@]}" | grep -vE '^\s*(#|$)')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir="$1"; build_type="$2"; shift 2
case "$build_dir" in
  /*) tree="$build_dir" ;;
  *) tree="$root/$build_dir" ;;
esac
options+=("$@")
if [ ! -f "$tree/build.ninja" ]; then
  cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${options[@]}"
elif ((${#options[@]})); then
  cmake "$tree" "${options[@]}" >/dev/null
fi
