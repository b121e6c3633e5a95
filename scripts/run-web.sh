#!/usr/bin/env bash
# Builds the web target (scripts/build-web.sh) and serves it on http://127.0.0.1:8080/ (gzip).
# Open that address in a browser; options go in the query, e.g. ?dev=1&scene=GameScene.
#   scripts/run-web.sh [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
if [ "${1:-}" = "--port" ]; then port="$2"; fi
./scripts/build-web.sh
exec node web/serve.js build-web/site --port "$port"
