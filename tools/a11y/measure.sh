#!/bin/bash
# Measures the game's main screens at the 1125 x 2436 reference size with the developer command
# "ui-report" and summarises them (tools/a11y/summarise.py): text sizes, contrast, touch targets
# and what of the HUD and the tab bar lies in the safe-area bands.
#   tools/a11y/measure.sh [--build DIR] [--out DIR] [--safe-area TOP,BOTTOM] [--jobs N]
# Writes OUT/<screen>.jsonl and OUT/<screen>.png (looked at by a person), prints the summary.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
out="$(mktemp -d)/a11y"
safe="44,34"
jobs=4
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --safe-area) safe="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        *) echo "usage: $0 [--build DIR] [--out DIR] [--safe-area TOP,BOTTOM] [--jobs N]" >&2; exit 2 ;;
    esac
done
game="$build/quillby"
[ -x "$game" ] || { echo "measure: no game at $game (build it first)" >&2; exit 1; }
mkdir -p "$out"

source "$here/screens.sh"
measure_one() {
    run_screen "$1" "$out" 1125x2436 "$safe" "screenshot $out/$1.png
ui-report
quit" || true
    grep '^{"kind":' "$out/$1.out" > "$out/$1.jsonl" || true
}
export -f measure_one
export here out game safe
printf '%s\0' "${screen_names[@]}" | xargs -0 -P "$jobs" -I{} bash -c 'source "$here/screens.sh"; measure_one "$1"' _ {}
python3 "$here/summarise.py" --dir "$out" --safe-area "$safe" "${screen_names[@]}"
echo "files: $out"
