// Web build benchmark (not a test), measured as a player meets the site; bench/README.md
// says exactly how each figure is taken.
//   - code: three-spells.js + .wasm with brotli (quality 11);
//   - first visit: every byte the network carries until the service worker has installed
//     (its own fetches included), for an en and a ja player; then a second visit offline,
//     which must fetch nothing and still start the game;
//   - first frame: navigation to the start of the animation frame after the first one
//     that drew with WebGL (the frame then on screen), with first contentful paint beside
//     it; median and spread of interleaved cold loads against the minimal WebGL 2 program
//     (app/web/minimal.html) at the same canvas size. The first frame read back from the
//     canvas must be the title: not uniform, and the same picture as a frame a second later.
//   node bench/web_bench.mjs [--runs N] [--site DIR] [--compare NAME=SITE_DIR ...] [--no-bytes]
//   (after cmake --preset web && cmake --build build-web; bench/web_bench.sh does both)
// --site measures another build than build-web/site as the game; --compare measures other
// builds in the same interleaving (e.g. the one before a change).
import {readFileSync, statSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants} from 'node:zlib';

import {launchPhone} from '../tests/web/harness.mjs';
import {startServer} from '../scripts/serve-web.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const runs = Number(option('--runs', 9));
const sites = [['game', path.resolve(option('--site', path.join(root, 'build-web', 'site')))]];
args.forEach((a, i) => {
  if (a !== '--compare') return;
  const [name, dir] = args[i + 1].split('=');
  sites.push([name, path.resolve(dir)]);
});
const minimal = path.join(root, 'build-web', 'minimal');
// Not the reference: the same drawing one triangle, reported beside it.
const minimalTriangle = path.join(root, 'build-web', 'minimal-triangle');

const kGoalCode = 100 * 1000;
const kGoalFirstVisit = 400 * 1000;
const kGoalFirstFrame = 1.5;
const kLanguages = [['en', 'en-US'], ['ja', 'ja-JP']];

const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const spread = (a) => `${Math.min(...a).toFixed(0)}-${Math.max(...a).toFixed(0)}`;
const verdict = (ok) => (ok ? 'met' : 'NOT met');

function brotli(file) {
  return brotliCompressSync(readFileSync(file), {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: statSync(file).size},
  }).length;
}

// The title's buttons, which the game shows one second after the scene starts (on every
// host, by its rules): the picture check leaves them out of the comparison, and takes its
// later frame only once they are shown.
const kTimedButtons = ['StartButton', 'ContinueButton', 'TutorialButton'];

// Runs in the page before its own scripts. Marks the first animation frame whose callbacks
// drew with WebGL and the start of the next one: by then the browser has had that frame's
// commands and put the frame on screen. With `readBack`, also reads that frame back from
// the canvas (which costs a GPU round trip, so only in untimed runs), and a frame at least
// a second later, with the title's timed buttons shown (when the page has them).
const kMeasured = 'bench: measured';
function frameProbe({readBack, timedButtons, kMeasured}) {
  const t = {drawFrame: null, presented: null, fcp: null, first: null, later: null, masked: []};
  window.__bench = t;
  // Said once on the console when all is measured: the bench waits for that line rather
  // than polling from the page (openPage).
  let said = false;
  const sayWhenMeasured = () => {
    if (said || t.presented === null || t.fcp === null || (readBack && t.later === null)) return;
    said = true;
    console.debug(kMeasured);
  };
  let inFrame = false, drew = false, drewBetween = false, gl = null;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...a) {
    const c = getContext.apply(this, a);
    if (c && a[0] === 'webgl2') gl = c;
    return c;
  };
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced',
                      'drawElementsInstanced', 'drawRangeElements']) {
    const f = proto[name];
    proto[name] = function (...a) {
      if (inFrame) drew = true;
      else drewBetween = true;
      return f.apply(this, a);
    };
  }
  // A coarse picture of the drawing buffer: 4-bit colours on a 27 x 48 grid of samples.
  function picture() {
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    const px = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
    const cells = [];
    for (let gy = 0; gy < 48; ++gy) {
      for (let gx = 0; gx < 27; ++gx) {
        const i = (Math.floor((gy + 0.5) * h / 48) * w + Math.floor((gx + 0.5) * w / 27)) * 4;
        cells.push((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
      }
    }
    const colours = new Map();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const c = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4;
      colours.set(c, (colours.get(c) || 0) + 1);
    }
    const n = px.length / (4 * 7);
    return {size: [w, h], cells,
            colours: [...colours].filter(([, k]) => k > n * 0.002).map(([c]) => c)};
  }
  // Where the shown timed buttons lie, in drawing-buffer pixels (origin top left).
  function shownButtons() {
    const hook = window.__ts;
    if (!hook || !hook.shown || !hook.rect) return {ready: true, rects: []};
    const shown = timedButtons.filter((name) => hook.shown(name) === true);
    if (!shown.length) return {ready: false, rects: []};
    const box = gl.canvas.getBoundingClientRect();
    const sx = gl.drawingBufferWidth / box.width, sy = gl.drawingBufferHeight / box.height;
    return {ready: true, rects: shown.map((name) => {
      const r = hook.rect(name);
      return [(r.x - box.left) * sx, (r.y - box.top) * sy, r.width * sx, r.height * sy];
    })};
  }
  const raf = window.requestAnimationFrame.bind(window);
  let laterAt = Infinity;
  // The start of each animation frame, taken ahead of the page's own callbacks (each one
  // asks for the next before any of the page's run), from the page's first request until
  // the frame after the drawn one: taken after the page's callbacks, it counted the game's
  // own work on its second frame as the wait for the first. What a page draws between
  // animation frames is shown by the next one: that is then the drawn frame, once the
  // canvas is shown (what is drawn into a hidden one, such as the game's priming draws, is
  // shown to nobody).
  let frames = 0, drawnIn = -1, counting = false;
  const shown = () => {
    const style = gl && getComputedStyle(gl.canvas);
    return style && style.visibility !== 'hidden' && style.opacity !== '0';
  };
  const frameStart = () => {
    ++frames;
    if (drawnIn >= 0 && frames > drawnIn) {
      t.presented = performance.now();
      sayWhenMeasured();
      return;
    }
    if (drewBetween && t.drawFrame === null) {
      if (shown()) drawn();
      else drewBetween = false;
    }
    raf(frameStart);
  };
  function drawn() {
    t.drawFrame = performance.now();
    drawnIn = frames;
    if (readBack && gl) {
      t.first = picture();
      laterAt = t.drawFrame + 1000;
    }
  }
  window.requestAnimationFrame = (cb) => {
    if (!counting) {
      counting = true;
      raf(frameStart);
    }
    return raf(wrapped(cb));
  };
  const wrapped = (cb) => (time) => {
    inFrame = true;
    drew = false;
    try {
      cb(time);
    } finally {
      inFrame = false;
      if (drew && t.drawFrame === null) {
        drawn();
      } else if (drew && t.later === null && performance.now() >= laterAt) {
        const buttons = shownButtons();
        if (buttons.ready) {
          t.later = picture();
          t.masked = buttons.rects;
          sayWhenMeasured();
        }
      }
    }
  };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') t.fcp = e.startTime;
    sayWhenMeasured();
  }).observe({type: 'paint', buffered: true});
}

async function openPage(url, {readBack = false, locale = 'en-US'} = {}) {
  const phone = await launchPhone({locale});
  await phone.context.addInitScript(frameProbe, {readBack, timedButtons: kTimedButtons, kMeasured});
  // Waited for on the console, not with page.waitForFunction: that puts Playwright's own
  // script (over 300 KB) into the page, whose evaluation held its main thread for about
  // 9 ms in the middle of the start, which no player's browser does.
  const measured = phone.page.waitForEvent(
      'console', {predicate: (m) => m.text() === kMeasured, timeout: 30000});
  await phone.page.goto(url);
  await measured;
  return phone;
}

async function firstFrame(url) {
  const phone = await openPage(url);
  try {
    return await phone.page.evaluate(() => ({
      presented: window.__bench.presented,
      fcp: window.__bench.fcp,
      ownMark: window.__ts && window.__ts.firstFrame,
      drawn: window.__bench.drawFrame,
    }));
  } finally {
    await phone.close();
  }
}

// The first frame against the settled title: the same picture (at most 3% of samples
// off, the samples on the timed buttons left out), several colours, and not one colour
// over nearly everything.
async function checkPicture(name, url, expectUniform) {
  const phone = await openPage(url, {readBack: true});
  try {
    const {first, later, masked} = await phone.page.evaluate(() => window.__bench);
    const [w, h] = first.size;
    // The grid's rows run from the bottom, as readPixels gives them; a button's outline
    // may lie a few pixels outside its rectangle.
    const pad = w * 0.01;
    const onButton = (i) => {
      const x = (i % 27 + 0.5) * w / 27, y = h - (Math.floor(i / 27) + 0.5) * h / 48;
      return masked.some(([bx, by, bw, bh]) => x >= bx - pad && x < bx + bw + pad &&
                                              y >= by - pad && y < by + bh + pad);
    };
    const compared = first.cells.map((c, i) => i).filter((i) => !onButton(i));
    const differ = compared.filter((i) => first.cells[i] !== later.cells[i]).length / compared.length;
    const distinct = new Set(first.cells).size;
    const ok = expectUniform ? distinct === 1
                             : differ <= 0.03 && distinct >= 4 && first.colours.length >= 4;
    const left = first.cells.length - compared.length;
    console.log(`  ${name.padEnd(8)} ${first.size.join(' x ')}: ${distinct} colours on the grid, ` +
                `${first.colours.length} covering >= 0.2%, ${(differ * 100).toFixed(1)}% of samples ` +
                `differ from a second later` +
                (masked.length ? ` (${masked.length} timed buttons shown there, their ${left} ` +
                                 `samples left out)` : '') +
                `: ${ok ? 'ok' : 'NOT the expected picture'}`);
    return {ok, size: first.size};
  } finally {
    await phone.close();
  }
}

// One first visit (until the service worker is installed and the network is quiet), then
// a second with the network off. Bytes as the server wrote them to the network and as the
// page's and the service worker's CDP Network events count them.
async function visits(dir, locale) {
  const server = await startServer({root: dir});
  const phone = await launchPhone({locale});
  try {
    const {page} = phone;
    const cdp = await phone.context.newCDPSession(page);
    const seen = {bytes: 0, requests: 0, failed: [], fromNetwork: 0};
    const urls = {};
    const onEvent = (m) => {
      if (m.method === 'Network.loadingFinished') seen.bytes += m.params.encodedDataLength;
      if (m.method === 'Network.requestWillBeSent') {
        seen.requests++;
        urls[m.params.requestId] = new URL(m.params.request.url).pathname;
      }
      if (m.method === 'Network.loadingFailed') seen.failed.push(urls[m.params.requestId]);
      if (m.method === 'Network.responseReceived' && !m.params.response.fromServiceWorker &&
          !m.params.response.fromDiskCache) {
        seen.fromNetwork++;
      }
    };
    for (const method of ['Network.loadingFinished', 'Network.requestWillBeSent',
                          'Network.loadingFailed', 'Network.responseReceived']) {
      cdp.on(method, (params) => onEvent({method, params}));
    }
    // The service worker (and any other worker) is its own target: attached as it starts,
    // held until its Network events are on.
    cdp.on('Target.attachedToTarget', async (e) => {
      const send = (id, method) => cdp.send('Target.sendMessageToTarget',
                                            {sessionId: e.sessionId, message: JSON.stringify({id, method})});
      // A worker may be gone before it is asked (the page's glyph worker is short-lived).
      await send(1, 'Network.enable').catch(() => {});
      await send(2, 'Runtime.runIfWaitingForDebugger').catch(() => {});
    });
    cdp.on('Target.receivedMessageFromTarget', (e) => onEvent(JSON.parse(e.message)));
    await cdp.send('Target.setAutoAttach', {autoAttach: true, waitForDebuggerOnStart: true, flatten: false});
    await cdp.send('Network.enable');

    await page.goto(server.url);
    await page.waitForFunction(() => window.__ts && window.__ts.firstFrame !== null, null,
                               {timeout: 30000});
    await page.waitForFunction(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((done) =>
            navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
      }
      return true;
    }, null, {timeout: 30000}).catch(() => {
      throw new Error(`${dir}: the service worker did not install within 30 s`);
    });
    for (let quiet = 0, last = -1; quiet < 5; await page.waitForTimeout(200)) {
      quiet = server.sent() === last ? quiet + 1 : 0;
      last = server.sent();
    }
    const first = {server: server.sent(), log: [...server.log], cdp: {...seen}};

    Object.assign(seen, {bytes: 0, requests: 0, failed: [], fromNetwork: 0});
    await phone.context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.__ts && window.__ts.firstFrame !== null, null,
                               {timeout: 30000});
    const frame = await page.evaluate(() => window.__ts.state().frame);
    await page.waitForFunction((f) => window.__ts.state().frame > f + 10, frame, {timeout: 10000});
    const second = {server: server.sent() - first.server, cdp: {...seen}, started: true};
    return {first, second};
  } finally {
    await phone.close();
    await server.close();
  }
}

// Sizes.
const [gameName, gameSite] = sites[0];
const code = ['three-spells.js', 'three-spells.wasm'].map((f) => brotli(path.join(gameSite, f)));
const baseCode = ['minimal.js', 'minimal.wasm'].map((f) => brotli(path.join(minimal, f)));
console.log('Code (js + wasm, brotli quality 11)');
console.log(`  ${gameName} ${kb(code[0] + code[1])} = ${code[0] + code[1]} bytes (js ${kb(code[0])}, wasm ${kb(code[1])})   ` +
            `minimal ${kb(baseCode[0] + baseCode[1])}   goal <= ${kb(kGoalCode)}`);
for (const [name, dir] of sites.slice(1)) {
  const c = ['three-spells.js', 'three-spells.wasm'].map((f) => brotli(path.join(dir, f)));
  console.log(`  ${name} ${kb(c[0] + c[1])}`);
}

// Visits.
const visitGoals = [];
if (!args.includes('--no-bytes')) {
  console.log('First visit: every byte on the network (brotli, headers included) until the ' +
              'service worker is installed; second visit offline');
  for (const [name, dir] of sites) {
    for (const [lang, locale] of kLanguages) {
      const v = await visits(dir, locale);
      const counts = {};
      for (const r of v.first.log) if (r.status === 200) counts[r.path] = (counts[r.path] || 0) + 1;
      const twice = Object.entries(counts).filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
      const bytes = Math.max(v.first.server, v.first.cdp.bytes);
      if (name === gameName) visitGoals.push(bytes <= kGoalFirstVisit);
      console.log(`  ${name} ${lang}: ${kb(v.first.server)} in ${v.first.log.length} responses ` +
                  `(CDP: ${kb(v.first.cdp.bytes)}, ${v.first.cdp.requests} requests)` +
                  `${twice.length ? `; fetched more than once: ${twice.join(', ')}` : ''}` +
                  `   goal <= ${kb(kGoalFirstVisit)}`);
      console.log(`    offline second visit: ${v.second.server} bytes from the server, ` +
                  `${v.second.cdp.fromNetwork} responses from the network, ` +
                  `failed requests: ${v.second.cdp.failed.join(' ') || 'none'}; the game started`);
      if (name === gameName && lang === 'en') {
        for (const r of [...v.first.log].sort((a, b) => b.bytes - a.bytes)) {
          console.log(`    ${kb(r.bytes).padStart(9)}  ${r.status} ${r.path}`);
        }
      }
    }
  }
}

// First frame.
const servers = [];
for (const [name, dir] of [...sites, ['minimal', minimal], ['triangle', minimalTriangle]]) {
  servers.push({name, server: await startServer({root: dir})});
}
console.log('First frame read back from the canvas');
const pictures = [];
for (const {name, server} of servers) {
  if (name !== 'triangle') pictures.push(await checkPicture(name, server.url, name === 'minimal'));
}
const sameSize = pictures.every((p) => p.size.join() === pictures[0].size.join());
for (const {server} of servers) await firstFrame(server.url);  // warms the binary and the disk
const times = Object.fromEntries(servers.map(({name}) => [name, []]));
for (let i = 0; i < runs; ++i) {
  for (const {name, server} of servers) times[name].push(await firstFrame(server.url));
}
for (const {server} of servers) await server.close();

const m = median(times.minimal.map((t) => t.presented));
console.log(`Navigation to the first frame on screen (headless Chromium, ${runs} interleaved ` +
            `cold loads each; median, range)`);
let frameOk = false;
for (const {name} of servers) {
  const presented = times[name].map((t) => t.presented);
  const fcp = times[name].map((t) => t.fcp);
  const ratio = median(presented) / m;
  if (name === gameName) frameOk = ratio <= kGoalFirstFrame;
  const own = times[name].map((t) => t.ownMark).filter((t) => t !== null && t !== undefined);
  console.log(`  ${name.padEnd(8)} ${median(presented).toFixed(0)} ms (${spread(presented)})` +
              (name === 'minimal' ? '' : `  ratio ${ratio.toFixed(2)}`) +
              `   first contentful paint ${median(fcp).toFixed(0)} ms (${spread(fcp)})` +
              (own.length ? `   page's own mark ${median(own).toFixed(0)} ms` : ''));
  console.log(`           runs: ${presented.map((t) => t.toFixed(0)).join(' ')}`);
  const drawn = times[name].map((t) => t.drawn);
  console.log(`           its frame drawn ${median(drawn).toFixed(0)} ms (${spread(drawn)}), ` +
              `on screen ${median(presented.map((p, i) => p - drawn[i])).toFixed(0)} ms later`);
}
const tri = median(times.triangle.map((t) => t.presented));
console.log(`  (triangle: the minimal program drawing one triangle over its clear, not the ` +
            `reference; the game ${(median(times[gameName].map((t) => t.presented)) / tri).toFixed(2)} x it)`);
console.log(`  goal <= ${kGoalFirstFrame} x minimal; canvases ${sameSize ? 'the same size' : 'NOT the same size'}`);

console.log(`Goals: code ${verdict(code[0] + code[1] <= kGoalCode)}, ` +
            `first visit ${visitGoals.length ? verdict(visitGoals.every(Boolean)) : 'not measured'}, ` +
            `first frame ${verdict(frameOk && sameSize)}, ` +
            `first frame picture ${verdict(pictures.every((p) => p.ok))}`);
