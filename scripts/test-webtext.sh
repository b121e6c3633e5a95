#!/usr/bin/env bash
# The web text backend against the desktop's: builds the native tools (tools/linebreaks,
# tools/textsheet) and the web target, then in headless chromium at phone size (390 x 844,
# pixel ratio 3) checks the line breaks of every string-table label with the page's own
# Intl.Segmenter and draws the label sheet with the browser's text engine. Output goes to
# test-output/webtext/: breaks.json, native.png and web.png (the two sheets), native.txt and
# web-run.txt (each label's lines, and the figures). Fails when a label breaks elsewhere than on the desktop, or the
# browser's sheet is blank.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-web.sh
./scripts/setup.sh
./scripts/build.sh linebreaks textsheet
./scripts/build-web.sh
out=test-output/webtext
mkdir -p "$out"
build/tools/linebreaks/linebreaks --out "$out/breaks.json"
node web/checkbreaks.js "$out/breaks.json"
build/tools/textsheet/textsheet --out "$out/native.png" > "$out/native.txt"
NODE_PATH="$PWD/tests/web/node_modules" node web/textsheet.js build-web "$out/web.png" \
  --native "$out/native.png" --breaks "$out/breaks.json" | tee "$out/web-run.txt"
lines() { grep -E '^  \| ' "$1"; }
differ=$(diff <(lines "$out/native.txt") <(lines "$out/web-run.txt") | grep -c '^<' || true)
echo "test-webtext: $(lines "$out/native.txt" | wc -l) label lines on the desktop, $differ of them set differently in the" \
  "browser (the two text engines' widths differ by a few pixels, which may move a break near a line's end)"
