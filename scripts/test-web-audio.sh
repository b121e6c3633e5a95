#!/usr/bin/env bash
# Builds the Web Audio check page (tests/webaudio) with emscripten and plays it in Debian's
# headless chromium at phone size (tests/web/audio-test.mjs). Runs scripts/setup-web.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-web.sh
export NODE_PATH=/usr/share/nodejs
[ -f build-web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build build-web -j"${QUILLBY_JOBS:-4}" --target quillby_audio_page
exec node tests/web/audio-test.mjs build-web/webaudio
