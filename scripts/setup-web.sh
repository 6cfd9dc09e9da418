#!/usr/bin/env bash
# Installs what the web build needs: Debian's emscripten and friends, and a deb-src entry for the
# archive this machine already uses so ./web/build.sh can fetch library sources with apt-get source.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo "$@"
  else echo "Needs root: $*" >&2; exit 1
  fi
}

# Another apt-get (a second set-up, the system's own updates) holds apt's locks for a while: wait for it
# rather than fail. apt waits for the package database's lock itself (DPkg::Lock::Timeout), not for the
# lists' lock that an update takes, so a run that found either taken is tried again.
apt_get() {
  local log tries=0
  log="$(mktemp)"
  while ! as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@" 2>"$log"; do
    cat "$log" >&2
    if ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$log" || ((++tries > 180)); then
      rm -f "$log"
      return 1
    fi
    echo "Waiting for another apt-get to let go of its lock..." >&2
    sleep 5
  done
  cat "$log" >&2
  rm -f "$log"
}

src_list=/etc/apt/sources.list.d/sweet-bounce-src.sources
need_update=0
if [ ! -f "$src_list" ]; then
  # Same URIs, suites and keys as the binary entries, as deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$src_list" ] && continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /deb\.debian\.org/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f"
  done | as_root tee "$src_list" >/dev/null
  if [ ! -s "$src_list" ]; then
    echo "No Debian archive entry found in /etc/apt/sources.list.d to mirror as deb-src" >&2
    as_root rm -f "$src_list"; exit 1
  fi
  need_update=1
fi

mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$root/scripts/web-packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if ((need_update)) || ((${#missing[@]})); then
  apt_get update -qq
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
