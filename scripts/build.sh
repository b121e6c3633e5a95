#!/usr/bin/env bash
# Configures build/ (Release with debug info) the first time, then builds the given targets, or
# everything (the game, the tools and the test programs) when none is given. QUILLBY_WERROR=ON in
# the environment (CI sets it) makes every warning an error.
#   scripts/build.sh [TARGET...]      e.g. scripts/build.sh quillby
set -euo pipefail
cd "$(dirname "$0")/.."
GENERATOR=()
if command -v ninja >/dev/null 2>&1; then GENERATOR=(-G Ninja); fi
WERROR=()
if [ -n "${QUILLBY_WERROR:-}" ]; then WERROR=(-DQUILLBY_WERROR="$QUILLBY_WERROR"); fi
if [ ! -f build/CMakeCache.txt ]; then
  echo "build: configuring build/ (first time only)"
  cmake -S . -B build "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${WERROR[@]}" >/dev/null
elif [ ${#WERROR[@]} -gt 0 ]; then
  cmake -S . -B build "${WERROR[@]}" >/dev/null
fi
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
echo "build: building ${*:-everything} with $(nproc) jobs"
cmake --build build -j"$(nproc)" "${TARGETS[@]}"
