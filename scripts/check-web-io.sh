#!/usr/bin/env bash
# Builds the web build's check page of the HTTP client and the preferences store and runs it in
# Debian's chromium (tests/web-io/check.mjs): prints one line per check and "N passed, N failed".
# Installs what it needs (scripts/setup-web.sh, and playwright-core from tests/web-io's lockfile).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-web.sh
(cd tests/web-io && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/CMakeCache.txt ]; then
  cmake --preset web >/dev/null
fi
cmake --build build-web --target webio_check -j4
node tests/web-io/check.mjs build-web/tests/web-io
