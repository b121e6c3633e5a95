#!/usr/bin/env node
// Browser tests of the web build: the page in Debian's headless chromium at phone size
// (390 x 844 CSS pixels, pixel ratio 3, touch), against the native headless build.
//   start-up   the start-up scene, the guest choice and its popup by touch, the tutorial's first swipe
//   replay     a seeded 200-swipe script prints the native build's board and record lines
//   reload     a reload resumes the saved game
//   hidden     a hidden tab pauses and saves; a new page finds the game
//   keys-and-mouse  a desktop browser: arrow keys and a mouse drag move the board, a link opens
//              in a new tab, Escape is the back key
//   language   the browser's language is the game's (Thai, Japanese), as the locale on the desktop
//   pictures   the start-up scene, the play screen, the lottery and My Rides, beside the native
//              frames of the same script (skipped while the page has no WebGL renderer)
//   figures    bytes before the start-up scene, time to the game scene, milliseconds per frame,
//              the heap
// Run by scripts/test-web.sh, which builds both first. node tests/web/web-test.js [NAME...]
// runs only the named checks. Output goes to test-output/web/.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require('playwright-core');
const {start} = require('../../web/serve.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web/site');
const NATIVE = path.join(ROOT, 'build/quillby');
const OUTPUT = path.join(ROOT, 'test-output/web');
const SCRIPTS = path.join(__dirname, 'scripts');
const SEED = 7;
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const BROWSER_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const GAME = `dev=1&seed=${SEED}&scene=GameScene&no-tutorial=1`;
// The share of pixels a page picture may differ by from the native frame (fonts may differ).
const MAX_DIFFERING_PIXELS = 0.05;

const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'quillby-web-test-'));
const figures = {};
let server, browser, baseUrl;

// --- The native build ------------------------------------------------------------------------

function runNative(dataDir, scriptFile, extra = [], isGameScene = true) {
  const args = ['--dev', '--seed', String(SEED), ...(isGameScene ? ['--scene', 'GameScene', '--no-tutorial'] : []),
    '--data-dir', dataDir, '--script', scriptFile, ...extra];
  const result = childProcess.spawnSync(NATIVE, ['--headless', ...args], {encoding: 'utf8', timeout: 120000});
  assert.strictEqual(result.status, 0, `native run of ${path.basename(scriptFile)} failed:\n${result.stderr}`);
  return result.stdout.split('\n');
}

function jsonLines(lines) {
  return lines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

const boardsOf = (lines) => jsonLines(lines).filter((j) => 'board' in j);

// --- The page ----------------------------------------------------------------------------------

async function newPhone() {
  return browser.newContext(PHONE);
}

// Opens the game with the given query in a page of the context; the page's console lines are kept.
async function openGame(context, query, page = null) {
  page = page || await context.newPage();
  if (!page.quillbyLines) {
    page.quillbyLines = [];
    page.on('console', (m) => page.quillbyLines.push(m.text()));
    page.on('pageerror', (e) => page.quillbyLines.push('PAGEERROR ' + e.message));
  }
  page.quillbyLines.length = 0;
  await page.goto(`${baseUrl}/?${query}`);
  return page;
}

async function waitForLine(page, pattern, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = page.quillbyLines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > deadline) {
      throw new Error(`no console line like ${pattern} within ${timeout} ms; last lines:\n` +
        page.quillbyLines.slice(-15).join('\n'));
    }
    await page.waitForTimeout(50);
  }
}

// Waits until a scripted run ends and gives its exit code.
async function waitForExit(page, timeout = 120000) {
  await page.waitForFunction(() => window.Module && Module.quillbyExitCode !== undefined, null, {timeout});
  return page.evaluate(() => Module.quillbyExitCode);
}

// Waits until the data folder's copy in browser storage is up to date.
async function waitForStorage(page) {
  await page.waitForFunction(() => Module.quillbySync && Module.quillbySync.count > 0 && !Module.quillbySync.running &&
    !Module.quillbySync.pending, null, {timeout: 20000});
}

async function command(page, line) {
  return page.evaluate((l) => Module.quillbyCommand(l), line);
}

// The CSS point at the middle of a UI element, once it is active.
async function elementPoint(page, objectPath, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const answer = await command(page, `screen-rect ${objectPath}`);
    if (answer.ok) {
      const item = JSON.parse(answer.lines[0]);
      if (item.active) {
        const [x, y, w, h] = item.screenRect;
        const view = await page.evaluate(() => Module.quillbyView);
        // Screen pixels have y up from the view's bottom; CSS pixels y down from the canvas top.
        return {x: (view.x + x + w / 2) / view.ratio, y: (view.y + view.h - (y + h / 2)) / view.ratio};
      }
    }
    if (Date.now() > deadline) throw new Error(`"${objectPath}" never became active: ${JSON.stringify(answer)}`);
    await page.waitForTimeout(100);
  }
}

// A touch swipe from a CSS point, in steps, one finger.
async function touchSwipe(page, from, dx, dy, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const point = (k) => [{x: from.x + (dx * k) / steps, y: from.y + (dy * k) / steps, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  for (let k = 1; k <= steps; k++) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(k)});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

async function boardNow(page) {
  const answer = await command(page, 'board');
  return answer.ok ? JSON.parse(answer.lines[0]).board : null;
}

// Plays the first-tutorial skip and then the given script, as the native run does.
async function playScript(context, scriptName, page = null) {
  page = await openGame(context, `${GAME}&script=/test-scripts/skip-first-tutorials.txt`, page);
  assert.strictEqual(await waitForExit(page), 0, 'the tutorial skip failed:\n' + page.quillbyLines.join('\n'));
  await waitForStorage(page);
  page = await openGame(context, `${GAME}&script=${scriptName}`, page);
  assert.strictEqual(await waitForExit(page), 0, `${scriptName} failed:\n` + page.quillbyLines.join('\n'));
  await waitForStorage(page);
  return page;
}

function nativePlay(scriptFile, dataDir = fs.mkdtempSync(path.join(temp, 'native-'))) {
  runNative(dataDir, path.join(SCRIPTS, 'skip-first-tutorials.txt'));
  return {lines: runNative(dataDir, scriptFile), dataDir};
}

// --- The checks --------------------------------------------------------------------------------

const checks = {
  async 'start-up'() {
    const context = await newPhone();
    const start = Date.now();
    server.stats.reset();
    const page = await openGame(context, `dev=1&seed=${SEED}`);
    await waitForLine(page, /Scene loaded: CIScene/);
    figures.bytesBeforeStartUpScene = server.stats.bytes;
    figures.startUpSceneMs = Date.now() - start;

    // The guest choice, then its popup's OK, by touch where the buttons are on the screen.
    const guest = await elementPoint(page, 'CICanvas/CISceneUI/Button_GuestLogin');
    await page.touchscreen.tap(guest.x, guest.y);
    const ok = await elementPoint(page, 'PopupUI/Popup/OkButton');
    await page.touchscreen.tap(ok.x, ok.y);
    await waitForLine(page, /Scene loaded: GameScene/);

    // The tutorial's first swipe (down and to the right) once its hand shows: earlier swipes
    // are ignored by the tutorial, so keep swiping until the board moves. The boards before
    // and after are the native build's for the same seed.
    const dataDir = fs.mkdtempSync(path.join(temp, 'native-first-'));
    const nativeBoards = boardsOf(runNative(dataDir, path.join(SCRIPTS, 'first-play.txt'), [], false));
    assert.strictEqual(nativeBoards.length, 2);
    const [before, after] = nativeBoards.map((b) => JSON.stringify(b.board));
    await page.waitForFunction((b) => {
      const answer = Module.quillbyCommand('board');
      return answer.ok && JSON.stringify(JSON.parse(answer.lines[0]).board) === b;
    }, before, {timeout: 20000});
    const view = await page.evaluate(() => Module.quillbyView);
    const centre = {x: (view.x + view.w / 2) / view.ratio, y: (view.y + view.h / 2) / view.ratio};
    let now = before;
    for (let attempt = 0; attempt < 20 && now === before; attempt++) {
      await touchSwipe(page, centre, 70, 70);
      await page.waitForTimeout(700);
      now = JSON.stringify(await boardNow(page));
    }
    assert.strictEqual(now, after, 'the tutorial\'s first swipe by touch did not give the native board');

    // A turned or resized screen: the canvas follows at the pixel ratio, the view stays portrait.
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForFunction(() => Module.canvas.width === 2532 && Module.canvas.height === 1170, null, {timeout: 5000});
    const turned = await page.evaluate(() => Module.quillbyView);
    assert.ok(turned.h === 1170 && Math.abs(turned.w - 1170 * 1125 / 2436) < 1 && turned.x > 0, JSON.stringify(turned));
    await context.close();
  },

  async replay() {
    const script = path.join(SCRIPTS, 'play-200.txt');
    const native = nativePlay(script);
    const context = await newPhone();
    const page = await playScript(context, '/test-scripts/play-200.txt');
    const webLines = jsonLines(page.quillbyLines);
    const nativeLines = jsonLines(native.lines);
    assert.ok(nativeLines.length >= 18, `too few native lines: ${nativeLines.length}`);
    assert.deepStrictEqual(webLines, nativeLines, 'the page printed other board or record lines than the native build');
    const boards = boardsOf(page.quillbyLines);
    assert.notDeepStrictEqual(boards[boards.length - 1].board, boards[0].board, 'the swipes moved nothing');
    figures.replayLinesCompared = webLines.length;
    await context.close();
  },

  async reload() {
    const context = await newPhone();
    let page = await playScript(context, '/test-scripts/play-200.txt');
    const boards = boardsOf(page.quillbyLines);
    const last = boards[boards.length - 1];
    page = await openGame(context, `${GAME}&script=/test-scripts/show-board.txt`, page);
    assert.strictEqual(await waitForExit(page), 0);
    const resumed = boardsOf(page.quillbyLines)[0];
    assert.deepStrictEqual(resumed.board, last.board, 'the reloaded page did not resume the saved board');
    assert.strictEqual(resumed.score, last.score);
    await context.close();
  },

  async hidden() {
    const context = await newPhone();
    let page = await openGame(context, `${GAME}&script=/test-scripts/skip-first-tutorials.txt`);
    assert.strictEqual(await waitForExit(page), 0);
    await waitForStorage(page);
    page = await openGame(context, `${GAME}&script=/test-scripts/play-then-idle.txt`, page);
    await waitForLine(page, /"board"/);
    const board = boardsOf(page.quillbyLines).pop();
    const syncsBefore = await page.evaluate(() => Module.quillbySync.count);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitForLine(page, /the page is hidden; the game pauses and saves/);
    await page.waitForFunction((n) => Module.quillbySync.count > n && !Module.quillbySync.running, syncsBefore);
    // The tab goes away without the game hearing of it, as a phone ends a hidden tab.
    await page.evaluate(() => { Module._quillby_web_page_closing = undefined; });
    await page.close({runBeforeUnload: false});
    const again = await openGame(context, `${GAME}&script=/test-scripts/show-board.txt`);
    assert.strictEqual(await waitForExit(again), 0);
    assert.deepStrictEqual(boardsOf(again.quillbyLines)[0].board, board.board, 'the hidden tab\'s game was not kept');
    await context.close();
  },

  async 'keys-and-mouse'() {
    // A desktop browser: no touch, one pixel per CSS pixel.
    const context = await browser.newContext({viewport: {width: 450, height: 900}});
    let page = await openGame(context, `${GAME}&script=/test-scripts/skip-first-tutorials.txt`);
    assert.strictEqual(await waitForExit(page), 0);
    await waitForStorage(page);
    page = await openGame(context, GAME, page);
    await page.waitForFunction(() => Module.quillbyCommand('board').ok, null, {timeout: 20000});
    await page.waitForTimeout(500);
    const moved = async (what, act) => {
      const before = JSON.stringify(await boardNow(page));
      await act();
      await page.waitForTimeout(600);
      assert.notStrictEqual(JSON.stringify(await boardNow(page)), before, `${what} did not move the board`);
    };
    await moved('the down arrow', () => page.keyboard.press('ArrowDown'));
    const view = await page.evaluate(() => Module.quillbyView);
    const centre = {x: (view.x + view.w / 2) / view.ratio, y: (view.y + view.h / 2) / view.ratio};
    await moved('a mouse drag down and to the left', async () => {
      await page.mouse.move(centre.x, centre.y);
      await page.mouse.down();
      await page.mouse.move(centre.x - 80, centre.y + 80, {steps: 8});
      await page.mouse.up();
    });
    // A link opens in a new tab: the menu's other-games button.
    const top = 'PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI';
    const opened = context.waitForEvent('page', {timeout: 5000});
    const asked = context.waitForEvent('request', {predicate: (r) => /quillby\.example\.com\/games/.test(r.url()),
      timeout: 5000});
    assert.ok((await command(page, `click ${top}/RIGHT/TopButton`)).ok);
    await page.waitForTimeout(700);
    const click = await command(page, `click ${top}/TopMenu/MoreGamesButton`);
    assert.ok(click.ok, JSON.stringify(click));
    const tab = await opened;
    assert.match((await asked).url(), /^https:\/\/quillby\.example\.com\/games/);
    assert.notStrictEqual(tab, page);
    await tab.close();
    await page.keyboard.press('Escape');  // the menu closes
    await page.waitForTimeout(700);

    // Escape is the back key: in the game it asks whether to leave.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => JSON.parse(Module.quillbyCommand('print PopupUI/Popup').lines[0]).active, null,
      {timeout: 5000});
    await context.close();
  },

  async language() {
    // The game's language comes from the browser's languages, as the desktop's from the locale.
    for (const [browserLocale, desktopLocale] of [['th-TH', 'th_TH.UTF-8'], ['ja-JP', 'ja_JP.UTF-8']]) {
      const dataDir = fs.mkdtempSync(path.join(temp, 'native-language-'));
      const native = childProcess.spawnSync(NATIVE, ['--dev', '--headless', '--data-dir', dataDir, '--script',
        path.join(SCRIPTS, 'guest-label.txt')], {encoding: 'utf8', timeout: 60000,
        env: {...process.env, LANG: desktopLocale, LC_ALL: desktopLocale}});
      assert.strictEqual(native.status, 0, native.stderr);
      const expected = jsonLines(native.stdout.split('\n'))[0].text;
      const context = await browser.newContext({...PHONE, locale: browserLocale});
      const page = await openGame(context, 'dev=1&script=/test-scripts/guest-label.txt');
      assert.strictEqual(await waitForExit(page), 0);
      const label = jsonLines(page.quillbyLines)[0].text;
      assert.strictEqual(label, expected, `${browserLocale}: the guest button says "${label}"`);
      await context.close();
    }
  },

  async pictures() {
    const context = await newPhone();
    const page = await openGame(context, 'dev=1');
    await waitForLine(page, /Scene loaded: CIScene/);
    const hasWebGl = await page.evaluate(() => Module.quillbyRenderer === 'gpu');
    await context.close();
    if (!hasWebGl) {
      console.log('pictures: skipped (the page draws with the null renderer until the WebGL renderer lands)');
      return 'skipped';
    }
    const shots = [
      {name: 'start-up', query: 'dev=1', script: 'shoot-start-up.txt'},
      {name: 'play', query: GAME, script: 'shoot-play.txt', skipTutorials: true},
      {name: 'lottery', query: GAME, script: 'shoot-lottery.txt', skipTutorials: true},
      {name: 'my-rides', query: GAME, script: 'shoot-my-rides.txt', skipTutorials: true},
    ];
    figures.differingPixels = {};
    for (const shot of shots) {
      const dataDir = fs.mkdtempSync(path.join(temp, 'native-shot-'));
      const nativeFile = path.join(OUTPUT, `${shot.name}-native.png`);
      const script = fs.readFileSync(path.join(SCRIPTS, shot.script), 'utf8').replace(/SHOT/g, nativeFile);
      const scriptFile = path.join(temp, shot.script);
      fs.writeFileSync(scriptFile, script);
      if (shot.skipTutorials) runNative(dataDir, path.join(SCRIPTS, 'skip-first-tutorials.txt'));
      const native = childProcess.spawnSync(NATIVE, ['--dev', '--seed', String(SEED), '--data-dir', dataDir,
        '--window', '1170x2532', '--script', scriptFile,
        ...(shot.query === GAME ? ['--scene', 'GameScene', '--no-tutorial'] : [])],
      {encoding: 'utf8', timeout: 120000, env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
      assert.strictEqual(native.status, 0, native.stderr);

      const shotContext = await newPhone();
      let page2 = null;
      if (shot.skipTutorials) {
        page2 = await openGame(shotContext, `${GAME}&script=/test-scripts/skip-first-tutorials.txt`);
        await waitForExit(page2);
        await waitForStorage(page2);
      }
      fs.writeFileSync(path.join(temp, 'page-' + shot.script), script.replace(nativeFile, shot.name));
      page2 = await openGame(shotContext, `${shot.query}&script=/tmp-scripts/page-${shot.script}`, page2);
      await page2.waitForFunction(() => Module.quillbyScreenshot, null, {timeout: 60000});
      const view = await page2.evaluate(() => Module.quillbyView);
      const webFile = path.join(OUTPUT, `${shot.name}-web.png`);
      await page2.locator('#canvas').screenshot({path: webFile});
      await page2.evaluate(() => Module.quillbyContinue());
      await shotContext.close();
      const share = differingShare(webFile, nativeFile, view);
      figures.differingPixels[shot.name] = share;
      assert.ok(share <= MAX_DIFFERING_PIXELS, `${shot.name}: ${(share * 100).toFixed(1)} % of the pixels differ`);
    }
  },

  async figures() {
    // Milliseconds per frame during play, on a phone of 1080 x 2340 pixels (360 x 780 at 3).
    const context = await browser.newContext({...PHONE, viewport: {width: 360, height: 780}});
    let page = await openGame(context, `${GAME}&script=/test-scripts/skip-first-tutorials.txt`);
    assert.strictEqual(await waitForExit(page), 0);
    await waitForStorage(page);
    const start = Date.now();
    page = await openGame(context, GAME, page);
    await waitForLine(page, /Scene loaded: GameScene/);
    figures.gameSceneMs = Date.now() - start;
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepStrictEqual(size, [1080, 2340]);
    await page.waitForTimeout(1500);
    await page.evaluate(() => Object.assign(Module.quillbyFrames, {count: 0, totalMs: 0, maxMs: 0}));
    const view = await page.evaluate(() => Module.quillbyView);
    const centre = {x: (view.x + view.w / 2) / view.ratio, y: (view.y + view.h / 2) / view.ratio};
    for (let k = 0; k < 12; k++) {
      await touchSwipe(page, centre, k % 2 ? -60 : 60, 60);
      await page.waitForTimeout(250);
    }
    const frames = await page.evaluate(() => Module.quillbyFrames);
    figures.playFrames = frames.count;
    figures.msPerFrame = +(frames.totalMs / Math.max(1, frames.count)).toFixed(3);
    figures.maxFrameMs = +frames.maxMs.toFixed(2);
    figures.heapMB = +((await page.evaluate(() => Module.quillbyHeapBytes)) / (1 << 20)).toFixed(1);
    figures.renderer = (await page.evaluate(() => Module.quillbyRenderer)) || 'null (stand-in)';
    await context.close();
  },
};

// --- Pictures ------------------------------------------------------------------------------------

// Decodes an 8-bit RGB or RGBA PNG (the kinds chromium and the native build write).
function readPng(file) {
  const data = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('ascii', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.strictEqual(body[8], 8, `${file}: only 8-bit PNGs are read`);
      colourType = body[9];
    } else if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 0;
  assert.ok(channels, `${file}: colour type ${colourType} is not read`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  const previous = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      let p = a;
      if (filter === 0) p = 0;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (row[x] + p) & 0xff;
    }
    for (let x = 0; x < width; x++) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    line.copy(previous);
  }
  return {width, height, pixels};
}

// The share of the native frame's pixels whose colour differs by more than a little in any
// channel from the page's picture of its canvas, whose view starts at (view.x, view.y).
function differingShare(webFile, nativeFile, view) {
  const web = readPng(webFile), native = readPng(nativeFile);
  assert.ok(web.width >= native.width + view.x && web.height >= native.height + view.y,
    `${webFile} (${web.width}x${web.height}) is smaller than ${nativeFile} (${native.width}x${native.height})`);
  let differing = 0;
  for (let y = 0; y < native.height; y++) {
    for (let x = 0; x < native.width; x++) {
      const n = (y * native.width + x) * 3, w = ((y + view.y) * web.width + x + view.x) * 3;
      if (Math.abs(web.pixels[w] - native.pixels[n]) > 24 || Math.abs(web.pixels[w + 1] - native.pixels[n + 1]) > 24 ||
          Math.abs(web.pixels[w + 2] - native.pixels[n + 2]) > 24) differing++;
    }
  }
  return differing / (native.width * native.height);
}

// --- Main --------------------------------------------------------------------------------------

(async () => {
  const only = process.argv.slice(2);
  for (const name of only) if (!checks[name]) throw new Error(`no check "${name}" (${Object.keys(checks).join(', ')})`);
  fs.mkdirSync(OUTPUT, {recursive: true});
  server = await start({root: SITE, port: 0, mounts: {'/test-scripts': SCRIPTS, '/tmp-scripts': temp}});
  baseUrl = `http://127.0.0.1:${server.port}`;
  const chromiumPath = childProcess.execSync('command -v chromium', {encoding: 'utf8', shell: '/bin/sh'}).trim();
  browser = await chromium.launch({executablePath: chromiumPath, args: BROWSER_ARGS});
  let failed = 0;
  for (const [name, check] of Object.entries(checks)) {
    if (only.length && !only.includes(name)) continue;
    const begin = Date.now();
    try {
      const result = await check();
      console.log(`web-test: ${name}: ${result === 'skipped' ? 'skipped' : 'ok'} (${Date.now() - begin} ms)`);
    } catch (error) {
      failed++;
      console.log(`web-test: ${name}: FAILED (${Date.now() - begin} ms)\n${error.stack || error}`);
    }
  }
  await browser.close();
  server.server.close();
  fs.rmSync(temp, {recursive: true, force: true});
  fs.writeFileSync(path.join(OUTPUT, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('web-test: figures ' + JSON.stringify(figures));
  console.log(failed ? `web-test: ${failed} check(s) failed` : 'web-test: all checks passed');
  process.exit(failed ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
