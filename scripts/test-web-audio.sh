#!/usr/bin/env bash
# Builds the Web Audio check page with emscripten and plays it in Debian's headless chromium.
# Needs emscripten, chromium, nodejs, npm and libstb-dev (Debian) and npm's playwright-core
# (installed here from tests/webaudio/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
for tool in emcc chromium node npm; do
  command -v "$tool" >/dev/null || { echo "test-web-audio: $tool is missing (apt-get install emscripten chromium nodejs npm)"; exit 1; }
done
[ -d tests/webaudio/node_modules/playwright-core ] || (cd tests/webaudio && npm ci --no-audit --no-fund)
[ -f build-web/build.ninja ] || cmake --preset web
cmake --build build-web -j4 --target quillby_audio_page
node tests/webaudio/audio-test.mjs build-web/webaudio
