// Plays the web edition in Debian's Chromium, headless, and checks it:
//   node browser_test.mjs SITE_DIR OUT_DIR RUNNER
// SITE_DIR is build-web/web, OUT_DIR receives the screenshots and the
// figures (figures.txt), RUNNER is the native pyrahop-run for the check that
// the page plays the same as the runner. Serves SITE_DIR itself on
// 127.0.0.1; the browser reaches nothing else.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [siteArg, outDir, runner] = process.argv.slice(2);
const siteDir = siteArg && path.resolve(siteArg);
if (!siteArg || !outDir || !runner) {
  console.error('usage: node browser_test.mjs SITE_DIR OUT_DIR RUNNER');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.txt': 'text/plain', '.pcm': 'application/octet-stream' };
// A page drawing a 240 x 240 canvas at every animation frame: the yardstick
// for the game's processor time.
const BLANK = `<!doctype html><canvas id=c width=240 height=240></canvas><script>
const g = c.getContext('2d', { alpha: false }); const im = g.createImageData(240, 240);
let n = 0; function f() { im.data.fill(n++ & 255); g.putImageData(im, 0, 0); requestAnimationFrame(f); }
requestAnimationFrame(f);</script>`;

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (url.pathname === '/blank.html') {
    res.writeHead(200, { 'content-type': 'text/html' });
    res.end(BLANK);
    return;
  }
  const rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^\/+/, '') || 'index.html';
  const file = path.join(siteDir, rel);
  if (!file.startsWith(siteDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pyrahop-chromium-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required'],
  viewport: { width: 960, height: 760 },
});

let failures = 0;
const figures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Notes the time of every animation frame the browser hands out (through
// whatever stands in for them), so that a browser that stalls is told apart
// from a game that skips ticks.
const FRAME_LOG = () => {
  const times = (window.animationFrameTimes = []);
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    times.push(performance.now());
    callback(t);
  });
};

async function openPage(url, init) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  if (init) await page.addInitScript(init);
  await page.addInitScript(FRAME_LOG);
  await page.goto(url);
  return { page, errors };
}
const trace = async (page) => {
  const line = await page.evaluate(() => window.pyrahop.lastTrace);
  return line ? JSON.parse(line) : null;
};
async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const t = await trace(page);
    if (t && test(t)) return t;
    if (Date.now() > end) {
      const brief = t && { tick: t.tick, outcome: t.round_outcome, lives: t.lives, score: t.score,
        x: t.hopper_x, y: t.hopper_y, landed: [t.last_landing_x, t.last_landing_y], wait: t.landing_wait,
        entry: t.scores.name_entry_active };
      throw new Error(`timed out waiting for ${what} (${JSON.stringify(brief)})`);
    }
    await sleep(50);
  }
}
const consoleText = (page) => page.evaluate(() => document.getElementById('console').textContent);
async function waitForText(page, text, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (!(await consoleText(page)).includes(text)) {
    if (Date.now() > end) throw new Error(`timed out waiting for "${text}" on the page`);
    await sleep(50);
  }
}
async function tap(page, key, ms = 60) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}
const shot = (page, name) => page.screenshot({ path: path.join(outDir, name + '.png') });

// Frames a second and the 99th percentile of the tick interval over 600
// ticks, from the page's own tick times; and how many of the 60 Hz slots
// of that stretch got an animation frame at all. The game ticks at most
// once a frame and never makes up a stall, so on a machine that stalls it
// rightly runs slower; what it must do is tick in (nearly) every slot the
// browser gave it a frame in, and never run fast.
async function frameRate(page) {
  const start = await page.evaluate(() => window.pyrahop.frameCount);
  while ((await page.evaluate(() => window.pyrahop.frameCount)) < start + 601) await sleep(200);
  const times = await page.evaluate((s) => {
    const w = window.pyrahop;
    return Array.from({ length: 601 }, (_, i) => w.frameTimes[(s + i) & 0xffff]);
  }, start);
  const frames = await page.evaluate(([from, to]) =>
    window.animationFrameTimes.filter((t) => t > from && t <= to), [times[0], times[600]]);
  const slot = 1000 / 60;
  const slots = new Set(frames.map((t) => Math.ceil((t - times[0]) / slot))).size;
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const seconds = (times[600] - times[0]) / 1000;
  return { fps: 600 / seconds, p99: gaps[Math.floor(gaps.length * 0.99)], shortest: gaps[0],
    slots, browserFps: frames.length / seconds };
}

// The check of a frame rate, with the figures that explain it.
function checkRate(rate, what) {
  const told = `${rate.fps.toFixed(2)} fps, p99 ${rate.p99.toFixed(1)} ms; 600 ticks in ` +
    `${rate.slots} slots with a frame, the browser at ${rate.browserFps.toFixed(1)} frames a second`;
  figures.push(`${what}: ${told}`);
  check(rate.fps < 60.5 && 600 >= 0.9 * rate.slots, `${what}: never fast, a tick in nearly every slot with a frame (${told})`);
}

// --- The page loads, plays at 60 frames a second, and plays a game ----------
async function mainRun() {
  const { page, errors } = await openPage(base + '?test');
  await waitForText(page, 'Hit a key');
  await shot(page, '01-sound-check');
  await page.waitForFunction(() => window.pyrahop.firstPictureAt > 0);
  const first = await page.evaluate(() => [window.pyrahop.firstFrameAt, window.pyrahop.firstPictureAt]);
  figures.push(`time to the first frame (from navigation): ${Math.round(first[0])} ms; to the first picture of the game ${Math.round(first[1])} ms`);
  await waitFor(page, 'the attract cycle', (t) => t.tick > 30);
  await shot(page, '02-attract');

  checkRate(await frameRate(page), 'attract cycle on 60 Hz animation frames');

  // Enter (acting on its release) leaves the attract cycle for the menu,
  // whose picture stands still.
  await tap(page, 'Enter');
  await waitFor(page, 'Enter released', (t) => t.last_scan === 0x9c);
  await sleep(500);
  const inMenu = await trace(page);
  await sleep(700);
  const stillInMenu = await trace(page);
  check(stillInMenu.attract.clock === inMenu.attract.clock && stillInMenu.lives === 0, 'Enter opens the menu');
  await shot(page, '03-menu');

  await tap(page, 'F1');
  const started = await waitFor(page, 'a game', (t) => t.lives === 3, 10);
  check(started.lives === 3, 'F1 starts a game');
  const ready = await waitFor(page, 'the hopper on the top cube', (t) => t.round_outcome === 0 && t.last_landing_y === 24, 30);
  await shot(page, '04-game');

  // Held down, M hops the hopper down and right, cube after cube.
  await page.keyboard.down('m');
  const hopped = await waitFor(page, 'two hops', (t) => t.last_landing_y >= ready.last_landing_y + 48, 10).catch(() => null);
  await page.keyboard.up('m');
  check(hopped !== null, 'a held key hops the hopper');
  await shot(page, '05-hops');

  await tap(page, 'Escape');
  const ended = await waitFor(page, 'the game ended', (t) => t.round_outcome === 3, 10).catch(() => null);
  check(ended !== null, 'Esc ends the game');
  await sleep(1000);
  await shot(page, '06-after-esc');

  // A game with a high score: five hops down (125 points), then three falls
  // off the top, then AAA in the name entry.
  await tap(page, 'F1');
  await waitFor(page, 'a new game', (t) => t.lives === 3 && t.round_outcome === 0 && t.last_landing_y === 24 && t.score === 0, 40);
  await page.keyboard.down('m');
  await waitFor(page, '125 points', (t) => t.score >= 125, 20);
  await page.keyboard.up('m');
  let t = await waitFor(page, 'the hopper standing', (t) => t.round_outcome === 0 && t.landing_wait === 0 && t.hopper_y === t.last_landing_y, 10);
  // Up and right off the pyramid, three times; a tap may come while the
  // hopper cannot move yet, so it is tried again.
  for (let i = 0; i < 3; i++) {
    let fell = null;
    for (let tries = 0; !fell && tries < 10; tries++) {
      await tap(page, 'k');
      fell = await waitFor(page, 'a fall', (t) => t.round_outcome !== 0 || t.lives < 3 - i, 1.5).catch(() => null);
    }
    if (!fell) throw new Error('the hopper would not fall off the pyramid');
    if (i < 2) await waitFor(page, 'the next life', (t) => t.round_outcome === 0 && t.lives === 2 - i && t.landing_wait === 0, 20);
  }
  await waitFor(page, 'the name entry', (t) => t.scores.name_entry_active === 1, 20);
  await shot(page, '07-name-entry');
  for (let i = 0; i < 4; i++) {
    await tap(page, 'Enter');
    await sleep(400);
  }
  await waitFor(page, 'the end of the name entry', (t) => t.scores.name_entry_active === 0, 10);
  await sleep(1500);  // the save reaches IndexedDB
  await shot(page, '08-after-entry');

  // F5 is the game's, not the browser's.
  await page.evaluate(() => { window.stillHere = 1; });
  await tap(page, 'F5');
  await sleep(800);
  check(await page.evaluate(() => window.stillHere === 1), 'F5 does not reload the page');

  check(errors.length === 0, `no error in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();

  // The table outlives a reload.
  const again = await openPage(base);
  await waitForText(again.page, 'Hit a key');
  const table = await again.page.evaluate(() => Array.from(Module.FS.readFile('/pyrahop/pzhigh.dat')));
  const name = String.fromCharCode(...table.slice(0, 3));
  const score = table[96] | (table[97] << 8);
  check(name === 'AAA' && score === 125, `after a reload the high-score table holds the entry (${name} ${score})`);
  await sleep(1500);
  await shot(again.page, '09-reloaded');
  check(again.errors.length === 0, `no error in the console after the reload${again.errors.length ? ': ' + again.errors.join(' | ') : ''}`);
  await again.page.close();
}

// --- The touch buttons play as the keys do ----------------------------------------
async function touchButtons() {
  const { page, errors } = await openPage(base + '?test');
  await page.evaluate(() => document.body.classList.add('touch'));
  await waitFor(page, 'the attract cycle', (t) => t.tick > 30);
  await page.click('#keys button[data-scan="28"]');
  await waitFor(page, 'Enter from its button', (t) => t.last_scan === 0x9c, 10);
  await sleep(500);
  await shot(page, '16-touch-menu');
  // The menu takes keys once it is drawn: tried until it answers.
  let started = null;
  for (let tries = 0; !started && tries < 10; tries++) {
    await page.click('#keys button[data-scan="59"]');
    started = await waitFor(page, 'a game', (t) => t.lives === 3, 1).catch(() => null);
  }
  const ready = await waitFor(page, 'a game from the F1 button', (t) => t.lives === 3 && t.round_outcome === 0 && t.last_landing_y === 24, 40);
  await shot(page, '16-touch');
  const button = await page.$('.pad.right button[data-scan="50"]').then((b) => b.boundingBox());
  await page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
  await page.mouse.down();
  const hopped = await waitFor(page, 'a hop from the down-right button', (t) => t.last_landing_y > ready.last_landing_y, 10).catch(() => null);
  await page.mouse.up();
  check(hopped !== null, 'the touch buttons open the menu, start a game and hop the hopper');
  check(errors.length === 0, 'no error in the console with the touch buttons');
  await page.close();
}

// --- A 120 Hz screen does not run the game fast -------------------------------
async function fastScreenRun() {
  const { page, errors } = await openPage(base + '?test', () => {
    // Animation frames every 1/120 s, on a grid like a real screen's.
    const period = 1000 / 120;
    window.requestAnimationFrame = (callback) => {
      const now = performance.now();
      const at = (Math.floor(now / period) + 1) * period;
      return setTimeout(() => callback(performance.now()), at - now);
    };
  });
  await waitFor(page, 'the attract cycle', (t) => t.tick > 30);
  checkRate(await frameRate(page), 'attract cycle on 120 Hz animation frames');
  check(errors.length === 0, 'no error in the console at 120 Hz');
  await page.close();
}

// --- A pause (a hidden tab gets no animation frames) is not made up for -----------
async function pauseRun() {
  // On 120 Hz frames, where a game making up for lost time would race.
  const { page, errors } = await openPage(base + '?test', () => {
    const period = 1000 / 120;
    const real = (callback) => {
      const now = performance.now();
      return setTimeout(() => callback(performance.now()), (Math.floor(now / period) + 1) * period - now);
    };
    const held = [];
    window.pauseFrames = (on) => {
      window.framesPaused = on;
      if (!on) held.splice(0).forEach((callback) => real(callback));
    };
    window.requestAnimationFrame = (callback) => (window.framesPaused ? held.push(callback) : real(callback));
  });
  await waitFor(page, 'the attract cycle', (t) => t.tick > 30);
  await page.evaluate(() => window.pauseFrames(true));
  await sleep(300);
  const before = await page.evaluate(() => window.pyrahop.frameCount);
  await sleep(2000);
  const during = await page.evaluate(() => window.pyrahop.frameCount);
  const resumed = await page.evaluate(() => {
    window.pauseFrames(false);
    return performance.now();
  });
  await sleep(1000);
  const [after, now] = await page.evaluate(() => [window.pyrahop.frameCount, performance.now()]);
  // At 60 a second from the resumption, give or take a tick or two.
  const allowed = Math.ceil(((now - resumed) * 60) / 1000) + 2;
  check(during === before && after - during <= allowed,
    `a pause holds the game and it goes on at 60 a second, without racing (${after - during} ticks in ${Math.round(now - resumed)} ms after)`);
  check(errors.length === 0, 'no error in the console around a pause');
  await page.close();
}

// --- The page plays the same as the runner --------------------------------------
async function sameAsRunner() {
  const script = [
    [100, 0x1c], [110, 0x9c], [200, 0x3b], [210, 0xbb], [900, 0x32], [1040, 0xb2],
    [1100, 0x25], [1110, 0xa5], [1400, 0x25], [1410, 0xa5], [1700, 0x25], [1710, 0xa5],
    [2150, 0x1c], [2155, 0x9c], [2200, 0x1c], [2205, 0x9c], [2250, 0x1c], [2255, 0x9c],
    [2300, 0x1c], [2305, 0x9c],
  ];
  const frames = 2400;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pyrahop-run-'));
  for (const name of fs.readdirSync(path.join(siteDir, 'samples'))) {
    if (name.endsWith('.pcm')) fs.copyFileSync(path.join(siteDir, 'samples', name), path.join(work, name));
  }
  fs.writeFileSync(path.join(work, 'keys.txt'), script.map(([t, b]) => `${t} 0x${b.toString(16)}`).join('\n') + '\n');
  const out = execFileSync(runner, ['--dir', work, '--frames', String(frames), '--input', path.join(work, 'keys.txt'), '--hash']).toString();
  const expected = { screen: /screen (\w+)/.exec(out)[1], trace: /trace (\w+)/.exec(out)[1] };
  fs.rmSync(work, { recursive: true, force: true });

  const { page, errors } = await openPage(base + '?test', `window.pyrahopTestScript = ${JSON.stringify({ keys: script, frames, fast: true })};`);
  await page.waitForFunction(() => window.pyrahop.result !== null, null, { timeout: 120000 });
  const got = await page.evaluate(() => window.pyrahop.result);
  await shot(page, '10-scripted-end');
  check(got.screen === expected.screen && got.trace === expected.trace,
    `a key script gives the runner's hashes (page ${got.screen}/${got.trace}, runner ${expected.screen}/${expected.trace})`);
  check(errors.length === 0, 'no error in the console in the scripted run');
  await page.close();
}

// --- Bad situations: a clear note on the page, and the game goes on -------------
async function badSituations() {
  {
    const { page } = await openPage(base + '?test', () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
    // The game's own answer to a machine without a sound card.
    await waitForText(page, 'Press any key');
    await shot(page, '11-no-webaudio-prompt');
    await tap(page, 'Space');
    await waitFor(page, 'play without sound', (t) => t.tick > 60);
    const notes = await page.textContent('#notes');
    check(notes.includes('no WebAudio'), 'without WebAudio the page says so and the game plays silently');
    await shot(page, '11-no-webaudio');
    await page.close();
  }
  {
    // As a browser that wants a gesture first: the hint shows until a key.
    const { page } = await openPage(base + '?test', () => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor() {
          super();
          this.suspend();
        }
      };
    });
    await waitFor(page, 'the attract cycle', (t) => t.tick > 30);
    const shown = await page.isVisible('#sound-hint');
    await shot(page, '12-sound-hint');
    await tap(page, 'Space');
    await page.waitForFunction(() => window.pyrahop.audioState() === 'running', null, { timeout: 5000 }).catch(() => {});
    const hidden = !(await page.isVisible('#sound-hint'));
    check(shown && hidden, 'the sound hint shows until the first key press starts the sound');
    await page.close();
  }
  {
    // A browser that refuses to start the sound: the game plays silently.
    const { page } = await openPage(base + '?test', () => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor() {
          super();
          this.suspend();
        }
        resume() {
          return Promise.reject(new Error('refused'));
        }
      };
    });
    await waitFor(page, 'the attract cycle', (t) => t.tick > 30);
    await tap(page, 'Space');
    const t0 = (await trace(page)).tick;
    await waitFor(page, 'play after the refusal', (t) => t.tick > t0 + 60);
    const notes = await page.textContent('#notes');
    check(notes.includes('refused to start the sound'), 'a refused sound start is said on the page and the game plays');
    await page.close();
  }
  {
    const { page } = await openPage(base + '?test', () => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await waitFor(page, 'play without storage', (t) => t.tick > 60);
    const notes = await page.textContent('#notes');
    check(notes.includes('without saving'), 'with storage refused the page says so and the game plays');
    await shot(page, '13-no-storage');
    await page.close();
  }
  {
    // Storage that is full: the first save (the new high-score table) fails
    // to reach it.
    const { page } = await openPage(base + '?test', () => {
      // Nothing kept from the pages before, so the table is made and saved.
      indexedDB.deleteDatabase('/saved');
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    await waitFor(page, 'play with storage full', (t) => t.tick > 60);
    const notes = await page.textContent('#notes');
    check(notes.includes('storage is full or refused'), 'with storage full the page says so and the game plays');
    await shot(page, '14-storage-full');
    await page.close();
  }
  {
    const page = await browser.newPage();
    await page.route('**/samples/level1.pcm', (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(base);
    await page.waitForFunction(() => document.body.classList.contains('ended'), null, { timeout: 30000 });
    const text = await consoleText(page);
    check(text.includes("ERROR - Could not open file 'level1.pcm'"), 'a sample that fails to load shows the game\'s own message');
    await shot(page, '15-missing-sample');
    await page.close();
  }
}

// --- Processor time: the game's page against a blank canvas page -------------
async function processorTime() {
  const measure = async (url, init, before) => {
    const { page } = await openPage(url, init);
    if (before) await before(page);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const read = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    await sleep(1000);
    const a = await read();
    await sleep(10000);
    const b = await read();
    await page.close();
    return (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
  };
  const game = await measure(base, null, (page) => waitForText(page, 'Hit a key'));
  const blank = await measure(base + 'blank.html');
  figures.push(`main-thread processor time over 10 s: game page ${(game * 100).toFixed(1)} %, blank 240x240 canvas page ${(blank * 100).toFixed(1)} %`);
}

// PYRAHOP_WEB_ONLY=name,name runs only those parts (for working on one).
const parts = { mainRun, touchButtons, fastScreenRun, pauseRun, sameAsRunner, badSituations, processorTime };
const only = process.env.PYRAHOP_WEB_ONLY ? process.env.PYRAHOP_WEB_ONLY.split(',') : Object.keys(parts);
try {
  for (const name of only) await parts[name]();
} catch (e) {
  console.log('FAIL ' + (e && e.stack ? e.stack : e));
  failures++;
}
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
fs.writeFileSync(path.join(outDir, 'figures.txt'), figures.join('\n') + '\n');
console.log(figures.join('\n'));
process.exit(failures ? 1 : 0);
