// Runs the web text backend in chromium at phone size (390 x 844 CSS pixels, pixel ratio 3,
// touch): the label sheet of tools/textsheet built for the web, and the line-break check of
// checkbreaks.js in the page's own Intl.Segmenter.
//   node web/textsheet.js BUILD_WEB_DIR OUT.png [--native NATIVE.png] [--breaks LINEBREAKS.json]
// Writes the browser's sheet to OUT.png, prints its label lines (to compare with the native
// program's output), the share of pixels that differ from the native sheet, and the break
// figures; exits 1 when a label breaks elsewhere than on the desktop.
// Needs npm's playwright-core (tests/web: NODE_PATH=tests/web/node_modules) and Debian's chromium;
// scripts/test-webtext.sh builds everything and runs it.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : null; };
const [buildDir, outPng] = args;
if (!buildDir || !outPng) {
  console.error('usage: node web/textsheet.js BUILD_WEB_DIR OUT.png [--native NATIVE.png] [--breaks LINEBREAKS.json]');
  process.exit(2);
}
const sheetDir = path.join(buildDir, 'tools', 'textsheet');
const page = `<!doctype html><meta charset="utf-8"><body>
<script src="/libtext.js"></script>
<script>
  window.sheetLines = [];
  window.sheetReady = new Promise((resolve) => {
    window.Module = {
      print: (line) => window.sheetLines.push(line),
      printErr: (line) => window.sheetLines.push('ERR ' + line),
      onRuntimeInitialized: resolve,
      locateFile: (name) => '/textsheet/' + name,
    };
  });
</script>
<script src="/textsheet/textsheet.js"></script>`;
const types = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
const server = http.createServer((req, res) => {
  const url = req.url.split('?')[0];
  let file = null;
  if (url === '/') {
    res.writeHead(200, {'Content-Type': 'text/html'});
    return res.end(page);
  }
  if (url === '/favicon.ico') {
    res.writeHead(204);
    return res.end();
  }
  if (url === '/libtext.js') file = path.join(__dirname, 'libtext.js');
  else if (url.startsWith('/textsheet/')) file = path.join(sheetDir, path.basename(url));
  if (!file || !fs.existsSync(file)) {
    res.writeHead(404);
    return res.end();
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});

(async () => {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const browser = await chromium.launch({executablePath: chromiumPath, args: ['--disable-gpu', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync']});
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  const tab = await context.newPage();
  tab.on('console', (m) => { if (m.type() === 'error') console.log('page: ' + m.text()); });
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  let failed = false;

  const breaksFile = option('--breaks');
  if (breaksFile) {
    const desktop = JSON.parse(fs.readFileSync(breaksFile, 'utf8'));
    const figures = await tab.evaluate((desktop) => {
      const text = quillbyCreateTextSegmentation();
      return desktop.tables.map((table) => {
        let labels = 0, same = 0, breaks = 0, missing = 0, extra = 0;
        for (const label of table.labels) {
          ++labels;
          let ok = true;
          for (const p of label.paragraphs) {
            const web = text.lineBreaks(p.text, table.language), got = new Set(web), want = new Set(p.breaks);
            breaks += p.breaks.length;
            const lost = p.breaks.filter((b) => !got.has(b)).length, added = web.filter((b) => !want.has(b)).length;
            missing += lost;
            extra += added;
            if (lost || added) ok = false;
          }
          if (ok) ++same;
        }
        return {code: table.code, language: table.language, labels, same, breaks, missing, extra};
      });
    }, desktop);
    for (const f of figures) {
      console.log(`chromium ${f.code} (${f.language}): ${f.same}/${f.labels} labels break at the same places; ` +
                  `${f.breaks} desktop breaks, ${f.missing} missing and ${f.extra} extra`);
      if (f.same !== f.labels) failed = true;
    }
  }

  await tab.evaluate(() => window.sheetReady);
  const result = await tab.evaluate(() => {
    // Twice: the first run loads the fonts, the second shows the cost of labels alone.
    const t0 = performance.now();
    const status = Module.callMain(['--assets', '/assets', '--out', '/sheet.png']);
    const t1 = performance.now();
    const lines = window.sheetLines.slice();
    window.sheetLines.length = 0;
    Module.callMain(['--assets', '/assets', '--out', '/sheet-again.png']);
    const again = window.sheetLines.filter((line) => line.startsWith('labels '));
    lines.push(`sheet in ${(t1 - t0).toFixed(1)} ms with the fonts' loading, ${(performance.now() - t1).toFixed(1)} ms again ` +
               `(${again.join('; ')})`);
    const png = FS.readFile('/sheet.png');
    let binary = '';
    for (let i = 0; i < png.length; i += 0x8000) binary += String.fromCharCode.apply(null, png.subarray(i, i + 0x8000));
    return {status, png: btoa(binary), lines};
  });
  // An error logged by the program (a font not found, ...) fails the run.
  if (result.status !== 0 || result.lines.some((line) => line.startsWith('ERR '))) failed = true;
  for (const line of result.lines) console.log(line);
  fs.writeFileSync(outPng, Buffer.from(result.png, 'base64'));

  const nativePng = option('--native');
  if (nativePng) {
    const diff = await tab.evaluate(async ([a, b]) => {
      const decode = async (b64) => {
        const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], {type: 'image/png'}));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const x = await decode(a), y = await decode(b);
      if (x.width !== y.width || x.height !== y.height) return {size: false};
      let any = 0, large = 0, ink = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]), Math.abs(x.data[i + 2] - y.data[i + 2]));
        if (d > 0) ++any;
        if (d > 64) ++large;
        if (x.data[i] < 128) ++ink;
      }
      return {size: true, pixels: x.width * x.height, any, large, ink};
    }, [result.png, fs.readFileSync(nativePng).toString('base64')]);
    if (!diff.size) {
      console.log('the native sheet has another size');
    } else {
      const pct = (n) => (100 * n / diff.pixels).toFixed(2) + '%';
      console.log(`against the native sheet: ${pct(diff.any)} of pixels differ at all, ${pct(diff.large)} by more than 64 ` +
                  `(the browser's ink covers ${pct(diff.ink)})`);
      if (diff.ink < diff.pixels / 50) {
        console.log('the sheets are (nearly) blank');
        failed = true;
      }
    }
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
