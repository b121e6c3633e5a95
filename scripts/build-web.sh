#!/usr/bin/env bash
# Builds the web target into build-web/ (quillby.js, quillby.wasm, quillby.data with the assets)
# and puts the site together in build-web/site: our page, its loader and the build's files.
# Runs scripts/setup-web.sh first. Jobs: QUILLBY_JOBS (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-web.sh
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/CMakeCache.txt ]; then
  echo "build-web: configuring build-web/ (first time only)"
  cmake --preset web >/dev/null
fi
echo "build-web: building the web target"
cmake --build build-web -j"${QUILLBY_JOBS:-4}"
site=build-web/site
mkdir -p "$site"
cp web/index.html web/quillby-loader.js "$site"/
cp build-web/quillby.js build-web/quillby.wasm build-web/quillby.data "$site"/
echo "build-web: the site is in $site ($(du -sh "$site" | cut -f1))"
