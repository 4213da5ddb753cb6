// Web build benchmark (not a test): transfer size of the site with brotli, and the time
// from navigation to the first drawn frame in headless Chromium, each against the minimal
// GLFW + WebGL2 program built with the same flags, measured in the same run.
//   node bench/web_bench.mjs [--runs N]      (after cmake --preset web && cmake --build build-web)
import {readFileSync, readdirSync, statSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants} from 'node:zlib';

import {launchPhone} from '../tests/web/harness.mjs';
import {startServer} from '../scripts/serve-web.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.join(root, 'build-web', 'site');
const minimal = path.join(root, 'build-web', 'minimal');
const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 9;

// The complete game's code budget (bench/README.md projects it).
const kGoalCode = 100 * 1024;
const kGoalTotal = 400 * 1024;
const kGoalFirstFrame = 1.5;

function brotli(file) {
  return brotliCompressSync(readFileSync(file), {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: statSync(file).size},
  }).length;
}

function filesUnder(dir) {
  return readdirSync(dir, {recursive: true}).map((f) => path.join(dir, f))
      .filter((f) => statSync(f).isFile());
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// Sizes.
const code = ['three-spells.js', 'three-spells.wasm'].map((f) => brotli(path.join(site, f)));
const baseCode = ['minimal.js', 'minimal.wasm'].map((f) => brotli(path.join(minimal, f)));
const all = filesUnder(site).map((f) => [path.relative(site, f), brotli(f)]);
const total = all.reduce((s, [, n]) => s + n, 0);
const baseTotal = filesUnder(minimal).reduce((s, f) => s + brotli(f), 0);

console.log('Transfer size (brotli, quality 11)');
console.log(`  code (js + wasm)   game ${kb(code[0] + code[1])} (js ${kb(code[0])}, wasm ${kb(code[1])})` +
            `   minimal ${kb(baseCode[0] + baseCode[1])}   goal <= ${kb(kGoalCode)}`);
console.log(`  total with assets  game ${kb(total)}   minimal ${kb(baseTotal)}   goal <= ${kb(kGoalTotal)}`);
for (const [f, n] of all.sort((a, b) => b[1] - a[1])) console.log(`    ${kb(n).padStart(9)}  ${f}`);

// First frame: a fresh profile (cold cache) per load, the two pages taking turns.
async function firstFrame(url) {
  const phone = await launchPhone();
  try {
    await phone.page.goto(url);
    await phone.page.waitForFunction(() => window.__ts && window.__ts.firstFrame !== null, null,
                                     {timeout: 30000});
    return await phone.page.evaluate(() => window.__ts.firstFrame);
  } finally {
    await phone.close();
  }
}

const gameServer = await startServer({root: site});
const baseServer = await startServer({root: minimal});
const times = {game: [], minimal: []};
await firstFrame(gameServer.url);  // warms the browser binary and the disk cache
await firstFrame(baseServer.url);
for (let i = 0; i < runs; ++i) {
  times.game.push(await firstFrame(gameServer.url));
  times.minimal.push(await firstFrame(baseServer.url));
}
await gameServer.close();
await baseServer.close();

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const g = median(times.game), m = median(times.minimal);
console.log(`Navigation to first drawn frame (headless Chromium, median of ${runs})`);
console.log(`  game ${g.toFixed(0)} ms   minimal ${m.toFixed(0)} ms   ratio ${(g / m).toFixed(2)}` +
            `   goal <= ${kGoalFirstFrame}`);
console.log(`  game runs:    ${times.game.map((t) => t.toFixed(0)).join(' ')}`);
console.log(`  minimal runs: ${times.minimal.map((t) => t.toFixed(0)).join(' ')}`);

const verdict = (ok) => (ok ? 'met' : 'NOT met');
console.log(`Goals: code ${verdict(code[0] + code[1] <= kGoalCode)}, total ${verdict(total <= kGoalTotal)},` +
            ` first frame ${verdict(g / m <= kGoalFirstFrame)}`);
