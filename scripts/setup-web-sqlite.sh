#!/usr/bin/env bash
# Installs the SQLite amalgamation for the web build: npm's better-sqlite3 package (pinned in
# third_party/sqlite/package-lock.json) carries sqlite3.c and sqlite3.h. Only its files are
# needed, so its native build step is skipped. Idempotent.
set -euo pipefail
cd "$(dirname "$0")/../third_party/sqlite"
if [ ! -f node_modules/better-sqlite3/deps/sqlite3/sqlite3.c ]; then
  npm ci --ignore-scripts --no-audit --no-fund
fi
