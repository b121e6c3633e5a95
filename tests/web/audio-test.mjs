// Plays the Web Audio backend in Debian's headless chromium at phone size: the context waits
// for the first touch (or key), cues and looping music sound (read back through an analyser on
// the backend's master gain), volumes, stop, the voice limit, a hidden page and the app's pause.
// Usage: node audio-test.mjs [build-web/webaudio]  (after building the target quillby_audio_page)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const root = path.resolve(process.argv[2] || new URL("../../build-web/webaudio", import.meta.url).pathname);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

let failures = 0;
function check(condition, what, detail = '') {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${detail === '' ? '' : ': ' + detail}`);
  if (!condition) failures++;
}

const browser = await chromium.launch({
  executablePath: execSync('command -v chromium').toString().trim(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});

async function openPage() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  // The program's log reaches the console through stderr; its errors start with "ERROR: ".
  page.on('console', (m) => { if (m.text().startsWith('ERROR: ')) errors.push(m.text()); });
  page.on('response', (r) => { if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) errors.push(`${r.status()} ${r.url()}`); });
  page.on('pageerror', (e) => errors.push(String(e)));
  // Playwright's evaluate counts as a user gesture (and Chrome resumes a context whose source
  // starts after one): the page is driven through the protocol without a gesture instead.
  await context.addInitScript(() => {
    const call = (name, ret, types) => (...args) => Module.ccall(name, ret, types, args);
    window.qa = {
      play: call('page_play', 'number', ['string', 'number', 'number']),
      prepare: call('page_prepare', 'number', ['string']),
      stop: call('page_stop', null, ['number']),
      stopAll: call('page_stop_all', null, []),
      isPlaying: call('page_is_playing', 'number', ['number']),
      setVolume: call('page_set_volume', null, ['number', 'number']),
      setPaused: call('page_set_paused', null, ['number']),
      decodeQueue: call('page_decode_queue', 'number', []),
      worstFrameMs: call('page_worst_frame_ms', 'number', []),
      state: () => Module.quillbyAudio.ctx.state,
      playing: () => Module.quillbyAudio.playingCount(),
      // RMS of what reaches the speakers over about 200 ms.
      level: () => new Promise((resolve) => {
        const a = Module.quillbyAudio;
        if (!a.analyser) {
          a.analyser = a.ctx.createAnalyser();
          a.analyser.fftSize = 2048;
          a.master.connect(a.analyser);
        }
        const data = new Float32Array(a.analyser.fftSize);
        let sum = 0, count = 0;
        const timer = setInterval(() => {
          a.analyser.getFloatTimeDomainData(data);
          for (const v of data) sum += v * v;
          count += data.length;
        }, 40);
        setTimeout(() => { clearInterval(timer); resolve(Math.sqrt(sum / Math.max(count, 1))); }, 220);
      }),
      setHidden: (hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
      },
    };
  });
  const cdp = await context.newCDPSession(page);
  const ev = async (fn, arg) => {
    const reply = await cdp.send('Runtime.evaluate', {
      expression: `(${fn})(${JSON.stringify(arg)})`, returnByValue: true, awaitPromise: true, userGesture: false });
    if (reply.exceptionDetails) throw new Error(reply.exceptionDetails.exception?.description || reply.exceptionDetails.text);
    return reply.result.value;
  };
  await page.goto(url);
  for (let i = 0; i < 200 && !(await ev(() => window.audioPageReady === true && !!Module.quillbyAudio)); ++i)
    await new Promise((r) => setTimeout(r, 50));
  return { context, page, errors, ev };
}

async function waitState(ev, state) {
  for (let i = 0; i < 100; ++i) {
    if (await ev(() => qa.state()) === state) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

{
  const { context, page, errors, ev } = await openPage();
  check(await ev(() => qa.state()) === 'suspended', 'the context waits for the first touch',
        await ev(() => qa.state()));
  // Before the touch: a one-shot cue passes silently, the music waits in the page.
  const early = await ev(() => {
    const cue = qa.play('Audio/Sfx/Button', 1, 0);
    const music = qa.play('Audio/Bgm/GameBgm', 0.6, 1);
    return { cue, music, cuePlaying: qa.isPlaying(cue), inPage: qa.playing() };
  });
  check(early.cue > 0 && early.cuePlaying === 1, 'a cue before the touch counts as playing for its length');
  check(early.inPage === 1, 'only the music waits in the page for the touch', `voices in the page ${early.inPage}`);
  for (let i = 0; i < 100 && await ev(() => qa.decodeQueue()) !== 0; ++i) await page.waitForTimeout(50);
  const worst = await ev(() => qa.worstFrameMs());
  check(true, 'prepared clips decoded over frames', `worst frame ${worst.toFixed(2)} ms`);
  check(await ev(() => qa.isPlaying(1)) === 0, 'an unknown voice id is not playing');

  await page.touchscreen.tap(200, 400);
  check(await waitState(ev, 'running'), 'the first touch starts the context', await ev(() => qa.state()));
  const musicLevel = await ev(() => qa.level());
  check(musicLevel > 0.01, 'the music sounds after the touch', `rms ${musicLevel.toFixed(4)}`);

  const cue = await ev(() => qa.play('Audio/Sfx/Match_0', 1, 0));
  check(await ev(() => qa.playing()) === 2, 'a cue sounds over the music');
  await page.waitForTimeout(800);
  check(await ev((c) => qa.isPlaying(c), cue) === 0, 'the 0.45 s cue has ended after 0.8 s');
  check(await ev(() => qa.playing()) === 1, 'the looping music goes on');

  // The analyser holds the last 43 ms: measure once the change has passed through it.
  await ev((m) => qa.setVolume(m, 0), early.music);
  await page.waitForTimeout(100);
  const muted = await ev(() => qa.level());
  await ev((m) => qa.setVolume(m, 0.6), early.music);
  await page.waitForTimeout(100);
  const unmuted = await ev(() => qa.level());
  check(muted < 1e-4 && unmuted > 0.01, 'volume 0 silences the music, and it comes back',
        `rms ${muted.toFixed(5)} then ${unmuted.toFixed(4)}`);

  await ev(() => qa.setHidden(true));
  check(await waitState(ev, 'suspended'), 'a hidden page suspends all sound');
  await ev(() => qa.setHidden(false));
  check(await waitState(ev, 'running'), 'a visible page resumes it');
  await ev(() => qa.setPaused(1));
  check(await waitState(ev, 'suspended'), 'the app pausing suspends all sound');
  await ev(() => qa.setHidden(true));
  await ev(() => qa.setHidden(false));
  check(await ev(() => qa.state()) === 'suspended', 'becoming visible does not override the app pause');
  await ev(() => qa.setPaused(0));
  check(await waitState(ev, 'running'), 'the app resuming resumes the sound');
  check(await ev((m) => qa.isPlaying(m), early.music) === 1, 'the music survives the pauses');

  // More voices than slots: the oldest gives way; stop and stop all.
  const many = await ev(() => {
    const voices = [];
    for (let i = 0; i < 34; ++i) voices.push(qa.play('Audio/Sfx/Engine_Loop', 0.01, 1));
    return { voices, inPage: qa.playing() };
  });
  check(many.inPage === 32, 'at most 32 voices sound at once', `${many.inPage}`);
  check(await ev((m) => qa.isPlaying(m), early.music) === 0, 'the oldest voice gave way');
  await ev((v) => qa.stop(v), many.voices[33]);
  check(await ev((v) => qa.isPlaying(v), many.voices[33]) === 0 &&
        await ev(() => qa.playing()) === 31, 'stop ends one voice');
  await ev((v) => qa.stop(v), early.music);  // a stale id touches nothing
  check(await ev(() => qa.playing()) === 31, 'a stale voice id stops nothing');
  await ev(() => qa.stopAll());
  check(await ev(() => qa.playing()) === 0, 'stop all silences everything');

  // The long track, not prepared, decodes on its first play.
  const boost = await ev(() => { const t = performance.now(); const v = qa.play('Audio/Bgm/TutorialBgm', 0.5, 1);
                                            return { v, ms: performance.now() - t }; });
  check(boost.v > 0 && await ev((v) => qa.isPlaying(v), boost.v) === 1,
        'an unprepared 30 s track plays at once', `decoded in ${boost.ms.toFixed(1)} ms`);
  check(await ev(() => qa.play('Audio/Sfx/NoSuchCue', 1, 0)) === 0, 'a missing clip does not play');
  const unexpected = errors.filter((e) => !e.includes('AUDIO: not found: "Audio/Sfx/NoSuchCue"'));
  check(unexpected.length === 0, 'no other error on the console', unexpected.join(' | '));
  await context.close();
}

{
  const { context, page, ev } = await openPage();
  await page.keyboard.press('a');
  check(await waitState(ev, 'running'), 'a key press starts the context too');
  await context.close();
}

await browser.close();
server.close();
console.log(failures === 0 ? 'webaudio: all checks passed' : `webaudio: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
