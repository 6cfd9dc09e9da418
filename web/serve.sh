#!/usr/bin/env bash
# Serves the web build (build-web/, made by web/build.sh) on localhost. Usage: web/serve.sh [PORT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8080}"
[ -f "$root/build-web/index.html" ] || { echo "No web build: run web/build.sh first" >&2; exit 1; }
echo "Sweet Bounce on http://localhost:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web"
