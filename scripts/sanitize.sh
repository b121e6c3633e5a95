#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize
# (clang when installed, else g++; CXX=g++ picks g++) and runs the whole test suite there.
# Leaks are checked too, except for the renderer driver tests: the system's GL driver is loaded
# and unloaded there and leaves allocations LeakSanitizer cannot attribute.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
dir=build-sanitize
compiler="${CXX:-}"
if [ -z "$compiler" ]; then
  if command -v clang++ >/dev/null 2>&1; then compiler=clang++; else compiler=g++; fi
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
    -DQUILLBY_SANITIZE=ON -DQUILLBY_WERROR="${QUILLBY_WERROR:-OFF}" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
status=0
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 900 \
  -E SdlRendererTest || status=1
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 900 \
  -R SdlRendererTest || status=1
exit $status
