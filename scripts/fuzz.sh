#!/usr/bin/env bash
# Builds the libFuzzer targets of tools/fuzz with clang (ASan and UBSan on) into build-fuzz and
# runs each target for the given seconds (default 60) on a corpus seeded from the repository's
# data. Prints the executions and crashes of each target; fails when any target crashed.
#     scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
./scripts/setup.sh
dir=build-fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DQUILLBY_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target quillby_fuzz -j"$(nproc)"
export QUILLBY_ASSETS="$PWD/assets"  # the targets read the repository's assets
"$dir/tools/fuzz/quillby_fuzz_seeds" "$dir/corpus" tools/fuzz/seeds >/dev/null

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/crashes" "$dir/logs"
failed=0
printf '%-24s %14s %8s\n' target executions crashes
for source in tools/fuzz/*Fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  binary="$dir/tools/fuzz/$name"
  [ -x "$binary" ] || { echo "$name: not built"; failed=1; continue; }
  mkdir -p "$dir/corpus/$name"
  log="$dir/logs/$name.log"
  status=0
  "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$name-" "$dir/corpus/$name" >"$log" 2>&1 || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  crashes=0
  if [ "$status" -ne 0 ]; then
    crashes=1
    failed=1
  fi
  printf '%-24s %14s %8s\n' "$name" "${runs:-?}" "$crashes"
  if [ "$status" -ne 0 ]; then
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/    /'
  fi
done
exit $failed
