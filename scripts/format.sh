#!/usr/bin/env bash
# The tree's format (.clang-format) and lint (.clang-tidy), for our own C++ files (not third_party/).
#   scripts/format.sh            formats every file in place
#   scripts/format.sh --check    lists the files that differ from the format and fails if any does
#   scripts/format.sh --tidy [FILE...]  runs clang-tidy on the given files (default: every .cpp),
#                                with clang's compile commands (build-tidy/, configured on first use)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
files() { git ls-files '*.cpp' '*.h' | grep -v '^third_party/'; }
case "$mode" in
  "") files | xargs -P"$(nproc)" -n 50 clang-format -i ;;
  --check)
    bad=$(files | xargs -P"$(nproc)" -n 50 clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
    if [ -n "$bad" ]; then
      echo "format: these files differ from .clang-format (run scripts/format.sh):"
      echo "$bad"
      exit 1
    fi
    echo "format: every file is formatted" ;;
  --tidy)
    shift
    if [ ! -f build-tidy/compile_commands.json ]; then
      cmake -S . -B build-tidy -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    fi
    if [ $# -eq 0 ]; then set -- $(git ls-files '*.cpp' | grep -v '^third_party/'); fi
    printf '%s\n' "$@" | xargs -P"$(nproc)" -n 8 clang-tidy -p build-tidy --quiet ;;
  *) echo "usage: $0 [--check | --tidy [FILE...]]" >&2; exit 2 ;;
esac
