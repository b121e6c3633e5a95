#!/usr/bin/env bash
# Installs what the web build and its browser tests need: emscripten, the header-only libraries,
# Node and npm, Debian's chromium, the SQLite amalgamation (third_party/sqlite) and the npm
# packages of tests/web from their lockfiles.
# Idempotent: quiet when everything is present; apt-get update runs only when something is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build python3
  emscripten chromium
  libstb-dev librapidxml-dev nlohmann-json3-dev python3-fonttools
)
# Node and npm: Debian's, unless a node with its own npm is installed already.
if ! command -v node >/dev/null 2>&1; then PACKAGES+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(npm); fi

source "$(dirname "$0")/apt-install.sh"
apt_install setup-web "${PACKAGES[@]}"

# The SQLite amalgamation of the preferences store (npm's better-sqlite3, from its lockfile).
./scripts/setup-web-sqlite.sh

# The browser tests' packages, exactly as the lockfile has them (again only when it changed).
lock=tests/web/package-lock.json
stamp=tests/web/node_modules/.installed-lock
if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
  echo "setup-web: installing the npm packages of tests/web"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$lock" "$stamp"
fi
