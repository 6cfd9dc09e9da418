#!/usr/bin/env bash
# Serves the web build (build-web/, made by web/build.sh) on localhost, compressed and with cache headers as
# a real host would. Usage: web/serve.sh [--lan] [PORT]   (--lan: every interface, for a phone on the network)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec /usr/bin/python3 "$root/web/serve.py" "$@"
