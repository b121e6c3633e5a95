#!/usr/bin/env bash
# Installs what is needed, builds the game alone (the test programs build with
# scripts/test.sh) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "run: checking the packages the game needs"
./scripts/setup.sh
if [ ! -x build/quillby ]; then
  echo "run: first build of the game; this takes a few minutes, later ones only rebuild what changed"
fi
./scripts/build.sh quillby
echo "run: starting the game"
exec ./build/quillby "$@"
