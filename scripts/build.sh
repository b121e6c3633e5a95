#!/usr/bin/env bash
# Configures build/ (Release with debug info) the first time, then builds the given targets, or
# everything (the game, the tools and the test programs) when none is given.
#   scripts/build.sh [TARGET...]      e.g. scripts/build.sh quillby
set -euo pipefail
cd "$(dirname "$0")/.."
GENERATOR=()
if command -v ninja >/dev/null 2>&1; then GENERATOR=(-G Ninja); fi
if [ ! -f build/CMakeCache.txt ]; then
  echo "build: configuring build/ (first time only)"
  cmake -S . -B build "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
echo "build: building ${*:-everything} with $(nproc) jobs"
cmake --build build -j"$(nproc)" "${TARGETS[@]}"
