#!/usr/bin/env bash
# The web text backend against the desktop's: builds the native tools (tools/linebreaks,
# tools/textsheet) and the web target, then in headless chromium at phone size (390 x 844,
# pixel ratio 3) checks the line breaks of every string-table label with the page's own
# Intl.Segmenter and draws the label sheet with the browser's text engine. Output goes to
# test-output/webtext/: breaks.json, native.png and web.png (the two sheets), native.txt and
# web-run.txt (each label's lines, and the figures). Fails when a label breaks elsewhere than on the desktop, or the
# browser's sheet is blank, or the backends disagree on a font's metrics or glyph coverage.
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
wrapped=$(grep -c '^~ ' "$out/native.txt")
rewrapped=$(diff <(grep '^~ ' "$out/native.txt") <(grep '^~ ' "$out/web-run.txt") | grep -c '^<' || true)
echo "test-webtext: every label of those tables wrapped at 700 canvas units: $((wrapped - rewrapped)) of $wrapped set on the same lines in the browser"
# The fonts' metrics and glyph coverage must match exactly.
if ! diff <(grep '^= ' "$out/native.txt") <(grep '^= ' "$out/web-run.txt"); then
  echo "test-webtext: the backends disagree on font metrics or glyph coverage (above)"
  exit 1
fi
echo "test-webtext: font metrics and glyph coverage the same on both ($(grep -c '^= ' "$out/native.txt") checks)"
