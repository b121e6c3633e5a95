// Browser checks of the web build's HTTP client and preferences store, in Debian's chromium at
// phone size: requests to the page's own origin and to a second one behind CORS with
// credentials (tests/web-io/server.py), the session cookie kept by the browser, the error,
// time-out and bound cases; a value written, then a reload, reads back; a reload in the middle
// of writes never leaves a half-written turn.
//     node check.mjs [folder of webio.html and webio-check.js]   (default ../../build-web/tests/web-io)
import { spawn, execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const buildDir = path.resolve(process.argv[2] || path.join(here, '../../build-web/tests/web-io'));
let passed = 0;
let failed = 0;
function check(name, condition, detail) {
  if (condition) passed++;
  else failed++;
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${name}${condition || detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
}

// A port nothing listens on (for the refused connection).
async function closedPort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

const server = spawn('python3', [path.join(here, 'server.py'), buildDir], { stdio: ['pipe', 'pipe', 'inherit'] });
const [pagePort, apiPort] = await new Promise((resolve, reject) => {
  server.stdout.on('data', (data) => {
    const match = /ports (\d+) (\d+)/.exec(String(data));
    if (match) resolve([match[1], match[2]]);
  });
  server.on('exit', () => reject(new Error('server.py ended')));
});
const pageOrigin = `http://127.0.0.1:${pagePort}`;
const api = `http://127.0.0.1:${apiPort}`;

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(String(error)));

async function load(reload) {
  if (reload) await page.reload();
  else await page.goto(`${pageOrigin}/webio.html`);
  await page.waitForFunction(() => window.checkResults.some((r) => r.name === 'ready'));
}

// Runs a request in the page; resolves with its report.
async function http(name, method, url, { body = '', timeout = 5, maxReply = 0 } = {}) {
  return page.evaluate(async ([name, method, url, body, timeout, maxReply]) => {
    Module.ccall('webio_http', null, ['string', 'string', 'string', 'string', 'number', 'number'],
      [name, method, url, body, timeout, maxReply]);
    for (;;) {
      const found = window.checkResults.find((r) => r.name === name);
      if (found) return found;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  }, [name, method, url, body, timeout, maxReply]);
}

async function report(call, args, name) {
  return page.evaluate(([call, args, name]) => {
    window.checkResults = window.checkResults.filter((r) => r.name !== name);
    Module.ccall(call, null, args.map((a) => typeof a === 'number' ? 'number' : 'string'), args);
    return window.checkResults.find((r) => r.name === name);
  }, [call, args, name]);
}

async function waitForStorage() {
  await page.waitForFunction(() => {
    const state = Module.quillbySync;
    return state && !state.running && !state.pending;
  });
}

const turnOf = (text) => (text === null || text === undefined ? null : Number(/^turn (\d+)/.exec(text)?.[1]));

try {
  await load(false);

  // --- HTTP ---
  // Started first and read last: an answer that has not begun within the connection time-out
  // (10 s, below the whole exchange's 20 s) ends the request.
  const stallStart = Date.now();
  const stall = http('stall', 'GET', `${api}/stall?ms=15000`, { timeout: 20 });
  let r = await http('same-origin get', 'GET', `${pageOrigin}/get`);
  check('a GET to the page origin answers with its text and upper-cased headers',
    r.success && r.status === 200 && r.text === 'hello' && r.headers['X-LOWER-CASE'] === 'v1', r);
  check('page code never sees SET-COOKIE', !('SET-COOKIE' in r.headers), r.headers);

  r = await http('cors get', 'GET', `${api}/get`);
  check('a GET to another origin behind CORS answers, exposed headers upper-cased',
    r.success && r.text === 'hello' && r.headers['X-LOWER-CASE'] === 'v1' && !('SET-COOKIE' in r.headers), r);

  r = await http('cors form', 'FORM', `${api}/echo`, { body: 'request={"api":"test"}&other=x y' });
  let seen = r.success ? JSON.parse(r.text) : {};
  check('a form POST arrives url-encoded with its extra header',
    seen.form?.request === '{"api":"test"}' && seen.form?.other === 'x y' && seen.apiKey === 'key-1' &&
      seen.contentType === 'application/x-www-form-urlencoded', seen);
  check('a Cookie header of our own is never sent (the browser owns cookies)', !String(seen.cookie).includes('never=sent'), seen);

  r = await http('cors raw', 'POST', `${api}/echo`, { body: '{"a":1}' });
  seen = r.success ? JSON.parse(r.text) : {};
  check('a raw POST arrives with its content type (preflighted)',
    seen.body === '{"a":1}' && seen.contentType === 'application/json' && r.headers['X-ECHO-LENGTH'] === '7', r);

  r = await http('redirect', 'GET', `${pageOrigin}/redirect`);
  check('a redirect gives the final answer', r.success && r.text === 'hello', r);

  r = await http('503', 'GET', `${api}/unavailable`);
  check('an error status is a failure with the status in its text',
    !r.success && r.status === 503 && r.error.includes('HTTP 503'), r);

  r = await http('refused', 'GET', `http://127.0.0.1:${await closedPort()}/get`);
  check('a refused connection fails with a connect error', r.done && !r.success && r.error.startsWith("Couldn't connect"), r);

  let started = Date.now();
  r = await http('timeout', 'GET', `${api}/slow?ms=3000`, { timeout: 1 });
  const timeoutMs = Date.now() - started;
  check('an answer later than the whole-exchange time-out fails as a time-out',
    !r.success && r.error.startsWith('Timeout was reached') && timeoutMs < 2500, { ...r, timeoutMs });

  r = await http('timeout mid-body', 'GET', `${api}/stallbody?ms=3000`, { timeout: 1 });
  check('a reply cut by the time-out after its headers fails as a time-out, nothing kept',
    !r.success && r.error.startsWith('Timeout was reached') && r.textLength === 0, r);

  for (const [name, url, maxReply, isWithin] of [
    ['declared length over the bound', `${api}/sized?n=100000`, 65536, false],
    ['chunked reply over the bound', `${api}/chunked?n=100000`, 65536, false],
    ['reply at the bound', `${api}/sized?n=65536`, 65536, true],
  ]) {
    r = await http(name, 'GET', url, { maxReply });
    const expected = isWithin ? r.success && r.textLength === 65536
      : !r.success && r.error === 'reply beyond the 65536-byte bound' && r.textLength === 0;
    check(`${name}: ${isWithin ? 'kept' : 'failed, nothing kept'}`, expected, { ...r, text: undefined });
  }

  r = await http('login', 'FORM', `${api}/login`, { body: 'user=7' });
  check('the authorization answer shows no cookie', r.success && !('SET-COOKIE' in r.headers), r.headers);
  r = await http('whoami', 'GET', `${api}/whoami`);
  check('the browser sends the session cookie back on its own', r.success && r.text.includes('auth=token-42'), r);

  const cancelled = await report('webio_http_cancel', ['cancel', `${api}/slow?ms=1000`], 'cancel');
  await page.waitForTimeout(1600);
  const late = await page.evaluate(() => window.checkResults.some((x) => x.name === 'cancel:late-callback'));
  check('a cancelled request is done at once, leaves nothing running and never calls back',
    cancelled.cancelled && cancelled.error === 'cancelled' && cancelled.active === cancelled.activeBefore && !late, { cancelled, late });

  r = await stall;
  const stallMs = Date.now() - stallStart;
  check('no answer begun within the connection time-out ends the request',
    !r.success && r.error.startsWith('Timeout was reached: no connection within 10000 ms') && stallMs < 14000,
    { ...r, stallMs });

  const poll = await report('webio_report_poll', [], 'poll');
  check('the transport holds the cookies', poll.cookieHeldByTransport === true, poll);
  console.log(`figure: slowest HttpClient::Poll in the page: ${poll.slowestIdlePollMs.toFixed(3)} ms with transfers ` +
    `running, ${poll.slowestHandOverPollMs.toFixed(3)} ms handing answers over (reporting to the page left out)`);

  // --- XML: the catalogue and the string tables against the browser's own XML parser ---
  const catalogueText = readFileSync(path.join(repo, 'assets/RideData/Vantor_Building_Data.xml'), 'utf8');
  const catalogue = await report('webio_catalogue', [catalogueText], 'catalogue');
  const mismatches = await page.evaluate(([text, skins]) => {
    const building = new DOMParser().parseFromString(text, 'application/xml').documentElement;
    const expected = [];
    let tier = 0;
    for (const tierNode of building.children) {
      ++tier;
      for (const skin of tierNode.children) {
        const value = (name) => skin.getElementsByTagName(name)[0].textContent.trim();
        const levels = [];
        for (let level = 1; level <= 5; ++level)
          levels.push([Number(value(`EXP_${level}`)), Number(value(`COIN_${level}`)) / 100, Number(value(`SKILL_${level}`))]);
        expected.push({ tier, name: value('NAME'), rarity: { C: 0, B: 1, A: 2 }[value('RARE')], levels });
      }
    }
    const found = [];
    if (expected.length !== skins.length) found.push(`skins ${skins.length}, the browser reads ${expected.length}`);
    expected.forEach((e, i) => {
      const s = skins[i] || { levels: [] };
      if (s.tier !== e.tier || s.name !== e.name || s.rarity !== e.rarity) found.push(`skin ${i}: ${JSON.stringify(s)} vs ${JSON.stringify(e)}`);
      e.levels.forEach(([exp, fee, skill], l) => {
        const [sExp, sFee, sSkill] = s.levels[l] || [];
        // Fees are kept in whole hundredths of a percent; skill points as 32-bit floats.
        if (sExp !== exp || Math.abs(sFee - fee) > 0.5e-4 || Math.abs(sSkill - skill) > 1e-5 * Math.max(1, Math.abs(skill)))
          found.push(`skin ${i} level ${l + 1}: ${[sExp, sFee, sSkill]} vs ${[exp, fee, skill]}`);
      });
    });
    return found;
  }, [catalogueText, catalogue.skins]);
  check(`the shipped catalogue reads as the browser's XML parser reads it (${catalogue.skins.length} skins)`,
    catalogue.ok && catalogue.skins.length > 0 && mismatches.length === 0, mismatches.slice(0, 5));

  let nesting = '<BUILDING>';
  for (let i = 0; i < 100000; ++i) nesting += '<a>';
  for (const [name, text, fragment] of [
    ['not well-formed', readFileSync(path.join(repo, 'tests/fixtures/RideData/Not_Well_Formed.xml'), 'utf8'), 'not well-formed XML at line'],
    ['a comment among the tiers', readFileSync(path.join(repo, 'tests/fixtures/RideData/Comment_Among_Tiers.xml'), 'utf8'), 'a comment'],
    ['nested past the bound', nesting, 'nested deeper than 256 levels'],
  ]) {
    const damaged = await report('webio_catalogue', [text], 'catalogue');
    check(`a damaged catalogue (${name}) is refused with its fault named`, !damaged.ok && damaged.error.includes(fragment), damaged.error);
  }

  const tableFolder = path.join(repo, 'assets/LocalizationXML');
  const tableDiffs = [];
  let entryCount = 0;
  for (const file of readdirSync(tableFolder).filter((f) => f.endsWith('.xml')).sort()) {
    const text = readFileSync(path.join(tableFolder, file), 'utf8');
    const table = await report('webio_string_table', [text], 'table');
    entryCount += table.entries.length;
    const diff = await page.evaluate(([text, entries]) => {
      const root = new DOMParser().parseFromString(text, 'application/xml').documentElement;
      const vantor = [...root.children].find((c) => c.tagName === 'VANTOR');
      const expected = [...vantor.children].map((e) => {
        // The first text or CDATA child that is not only white space, as the readers keep.
        const node = [...e.childNodes].find((n) => (n.nodeType === 3 || n.nodeType === 4) && (n.nodeType === 4 || n.data.trim() !== ''));
        return [e.tagName, node ? node.data : ''];
      });
      if (expected.length !== entries.length) return `${entries.length} entries, the browser reads ${expected.length}`;
      const i = expected.findIndex((e, i) => e[0] !== entries[i][0] || e[1] !== entries[i][1]);
      return i < 0 ? '' : `${JSON.stringify(entries[i])} vs ${JSON.stringify(expected[i])}`;
    }, [text, table.entries]);
    if (!table.ok || diff) tableDiffs.push(`${file}: ${table.ok ? diff : table.error}`);
  }
  check(`every string table reads as the browser's XML parser reads it (${entryCount} texts)`, tableDiffs.length === 0, tableDiffs);

  // --- Preferences ---
  const keys = 'greeting,GameData,PrevData';
  check('the store opens in the data folder', (await page.evaluate(() => Module.ccall('webio_prefs_open', 'number', ['string'], ['/data/prefs.sqlite']))) === 1);
  await page.evaluate(() => Module.ccall('webio_prefs_set', null, ['string', 'string'], ['greeting', 'hello web']));
  await waitForStorage();
  await load(true);
  await page.evaluate(() => Module.ccall('webio_prefs_open', 'number', ['string'], ['/data/prefs.sqlite']));
  let prefs = await report('webio_prefs_report', [keys], 'prefs');
  check('a value written, then a reload, reads back', prefs.open && prefs.values.greeting === 'hello web', prefs);

  // A burst of commits in one go: one copy runs and at most one more waits.
  const before = await page.evaluate(() => window.syncCalls.started);
  await page.evaluate(() => { for (let t = 1; t <= 50; ++t) Module.ccall('webio_prefs_turn', null, ['number', 'number'], [t, 1000]); });
  await waitForStorage();
  const calls = await page.evaluate(() => window.syncCalls);
  check('50 commits in one go start at most two copies, never two at once',
    calls.started - before <= 2 && calls.mostConcurrent === 1, { ...calls, before });
  await load(true);
  await page.evaluate(() => Module.ccall('webio_prefs_open', 'number', ['string'], ['/data/prefs.sqlite']));
  prefs = await report('webio_prefs_report', [keys], 'prefs');
  check('the last commit of a burst reaches storage', turnOf(prefs.values.GameData) === 50 && turnOf(prefs.values.PrevData) === 50, prefs);

  // Reloads in the middle of writes: the turn read back is whole (record and history agree).
  let turn = 50;
  const lostList = [];
  let isWhole = true;
  let isMonotonic = true;
  let lastRead = 50;
  for (const delay of [40, 90, 150, 220, 300, 410, 530, 700]) {
    // Turns are written until the page goes away; each turn's number is noted in session storage
    // first, so the next page knows the last one begun.
    await page.evaluate(([from, delay]) => new Promise((resolve) => {
      let t = from;
      setInterval(() => {
        for (let i = 0; i < 3; ++i) {
          sessionStorage.setItem('lastTurn', String(++t));
          Module.ccall('webio_prefs_turn', null, ['number', 'number'], [t, 150000]);
        }
      }, 4);
      setTimeout(resolve, delay);
    }), [turn, delay]);
    await load(true);
    const last = Number(await page.evaluate(() => sessionStorage.getItem('lastTurn')));
    await page.evaluate(() => Module.ccall('webio_prefs_open', 'number', ['string'], ['/data/prefs.sqlite']));
    prefs = await report('webio_prefs_report', [keys], 'prefs');
    const game = turnOf(prefs.values.GameData);
    const prev = turnOf(prefs.values.PrevData);
    if (game !== prev || game === null) isWhole = false;
    if (game < lastRead) isMonotonic = false;
    lostList.push(last - game);
    lastRead = game;
    turn = last;
  }
  check('after every reload in the middle of writes, the record and the undo history are of one turn', isWhole, lostList);
  check('what was read back never goes back to an older turn', isMonotonic, lostList);
  console.log(`figure: turns begun but not in storage at each reload: ${lostList.join(', ')} (3 written every 4 ms)`);

  const errors = await page.evaluate(() => window.checkResults.filter((x) => x.name === 'log' && x.isError).map((x) => x.line));
  check('no error was logged by the store', errors.filter((line) => line.startsWith('PREFS') || line.startsWith('STORAGE')).length === 0, errors);
  check('no script error in the page', pageErrors.length === 0, pageErrors);
} catch (error) {
  failed++;
  console.log(`FAIL ${error.stack || error}`);
} finally {
  await browser.close();
  server.stdin.end();
  server.kill();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
