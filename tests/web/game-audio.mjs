// The game's sound in the web build, in Debian's headless chromium at phone size: the play
// scene's music waits for the first touch, which starts the AudioContext, and then sounds (voices
// in the page, and a level read back through an analyser on the backend's master gain).
// Usage: node tests/web/game-audio.mjs [build-web/site]  (after scripts/build-web.sh)
import path from 'node:path';
import { execSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
const { start } = require('../../web/serve.js');
const root = path.resolve(process.argv[2] || new URL('../../build-web/site', import.meta.url).pathname);
const { server, port } = await start({ root, port: 0 });

let failures = 0;
function check(condition, what, detail = '') {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${detail === '' ? '' : ': ' + detail}`);
  if (!condition) failures++;
}

const browser = await chromium.launch({
  executablePath: execSync('command -v chromium').toString().trim(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true });
const page = await context.newPage();
const audioLines = [];
page.on('console', (m) => { if (/AUDIO/.test(m.text())) audioLines.push(m.text()); });
// Playwright's evaluate counts as a user gesture (and Chrome resumes a context whose source starts
// after one), so until the touch the page is only read through the protocol without a gesture.
const cdp = await context.newCDPSession(page);
const peek = async (expression) =>
  (await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false })).result.value;
// The play scene starts the game music.
await page.goto(`http://127.0.0.1:${port}/index.html?scene=GameScene&no-tutorial=1`);
for (let i = 0; i < 300 && !(await peek('!!(window.Module && Module.quillbyAudio && Module.quillbyReadyTime)')); ++i)
  await new Promise((r) => setTimeout(r, 100));
await new Promise((r) => setTimeout(r, 1500));  // the scene is up and its music started
const state = () => peek('Module.quillbyAudio.ctx.state');
const playing = () => peek('Module.quillbyAudio.playingCount()');
check(await state() === 'suspended', 'the music waits for the first touch', await state());
const before = await playing();
await page.touchscreen.tap(195, 700);
await page.waitForFunction(() => Module.quillbyAudio.ctx.state === 'running', null, { timeout: 5000 }).catch(() => {});
check(await state() === 'running', 'the first touch starts the sound', await state());
await page.waitForTimeout(1500);
const after = await playing();
const level = await page.evaluate(() => new Promise((resolve) => {
  const a = Module.quillbyAudio;
  const analyser = a.ctx.createAnalyser();
  analyser.fftSize = 2048;
  a.master.connect(analyser);
  const data = new Float32Array(analyser.fftSize);
  let sum = 0, count = 0;
  const timer = setInterval(() => {
    analyser.getFloatTimeDomainData(data);
    for (const v of data) sum += v * v;
    count += data.length;
  }, 50);
  setTimeout(() => { clearInterval(timer); resolve(Math.sqrt(sum / Math.max(count, 1))); }, 600);
}));
check(after >= 1, 'voices sound in the page after the touch', `${before} before the touch, ${after} after`);
check(level > 0.005, 'the game is audible', `rms ${level.toFixed(4)}`);

// A hidden tab pauses the game and its sound; visible again, the music goes on.
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
await setHidden(true);
await page.waitForFunction(() => Module.quillbyAudio.ctx.state === 'suspended', null, { timeout: 5000 }).catch(() => {});
check(await state() === 'suspended', 'a hidden page suspends the sound', await state());
await page.waitForTimeout(300);
await setHidden(false);
await page.waitForFunction(() => Module.quillbyAudio.ctx.state === 'running', null, { timeout: 5000 }).catch(() => {});
await page.waitForTimeout(300);
check(await state() === 'running' && await playing() >= 1, 'visible again, the music goes on',
      `${await state()}, ${await playing()} voices`);
console.log(audioLines.join('\n'));
await browser.close();
server.close();
console.log(failures === 0 ? 'game-audio: all checks passed' : `game-audio: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
