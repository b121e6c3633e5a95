// Compares the web text backend's line breaks (web/libtext.js, the code the page runs) with
// the desktop's for every label of the string tables, as written by tools/linebreaks:
//   node web/checkbreaks.js linebreaks.json [--verbose]
// Prints the figures per table and exits 1 when any label breaks elsewhere or any paragraph's
// grapheme clusters differ.
'use strict';
const fs = require('fs');
const path = require('path');
const {quillbyCreateTextSegmentation} = require(path.join(__dirname, 'libtext.js'));

const file = process.argv[2];
if (!file) {
  console.error('usage: node checkbreaks.js LINEBREAKS.json [--verbose]');
  process.exit(2);
}
const verbose = process.argv.includes('--verbose');
const desktop = JSON.parse(fs.readFileSync(file, 'utf8'));
const text = quillbyCreateTextSegmentation();
let failed = 0, clusterFaults = 0;
for (const table of desktop.tables) {
  let labels = 0, sameLabels = 0, breaks = 0, missing = 0, extra = 0;
  for (const label of table.labels) {
    ++labels;
    let same = true;
    for (const p of label.paragraphs) {
      const web = text.lineBreaks(p.text, table.language);
      if (p.clusters) {
        const clusters = text.clusterBoundaries(p.text);
        if (clusters.join() !== p.clusters.join()) {
          ++clusterFaults;
          if (verbose) console.log(`${table.code} ${label.id}: clusters ${p.clusters} on the desktop, ${clusters} on the web`);
        }
      }
      const want = new Set(p.breaks), got = new Set(web);
      breaks += p.breaks.length;
      const lost = p.breaks.filter((b) => !got.has(b)), added = web.filter((b) => !want.has(b));
      missing += lost.length;
      extra += added.length;
      if (lost.length || added.length) {
        same = false;
        if (verbose) {
          const cps = Array.from(p.text);
          const mark = (list) => {
            const at = new Set(list);
            return cps.map((c, i) => (at.has(i) ? '|' : '') + c).join('');
          };
          console.log(`${table.code} ${label.id}\n  desktop ${mark(p.breaks)}\n  web     ${mark(web)}`);
        }
      }
    }
    if (same) ++sameLabels;
  }
  failed += labels - sameLabels;
  console.log(`${table.code} (${table.language}): ${sameLabels}/${labels} labels break at the same places; ` +
              `${breaks} desktop breaks, ${missing} missing and ${extra} extra on the web`);
}
console.log(`grapheme clusters: ${clusterFaults} paragraphs differ`);
process.exit(failed || clusterFaults ? 1 : 0);
