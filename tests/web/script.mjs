// Play scripts of the headless runner (tests/scenarios/*.txt), played in the page by real
// touches: each tap where the runner's taps land (the page's reach hook). Store
// expectations read the saved record in localStorage; shown-or-hidden ones read the scene.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {state, tapAt, waitFor} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kRecord = 'three-spells.save';

// The script's commands with `include`s played in place: [{where, words}].
export function readScript(file, seen = []) {
  if (seen.includes(file)) throw new Error(`include loop at ${file}`);
  const out = [];
  readFileSync(file, 'utf8').split('\n').forEach((raw, i) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const words = line.split(/\s+/);
    const where = `${path.relative(path.resolve(here, '../..'), file)}:${i + 1}`;
    if (words[0] === 'include') {
      out.push(...readScript(path.resolve(path.dirname(file), words[1]), [...seen, file]));
    } else {
      out.push({where, words});
    }
  });
  return out;
}

// Game time, with room for a slow software-drawn browser on a busy machine.
async function waitGameTime(page, seconds) {
  const t0 = (await state(page)).time;
  await waitFor(page, (s) => s.time >= t0 + seconds, `${seconds} s of game time`,
                15000 + seconds * 5000);
}

async function frames(page, n) {
  const start = (await state(page)).frame;
  await waitFor(page, (s) => s.frame >= start + n, `${n} frames`);
}

export async function savedRecord(page) {
  const text = await page.evaluate((k) => localStorage.getItem(k), kRecord);
  return text ? JSON.parse(text) : {ints: {}, floats: {}};
}

// One command; returns false for one the page cannot check (read by name in a test).
export async function play(page, {words}) {
  const [verb, ...args] = words;
  switch (verb) {
    case 'wait':
      await waitGameTime(page, Number(args[0]));
      return true;
    case 'frames':
      await frames(page, Number(args[0]));
      return true;
    case 'tap': {
      const r = await page.evaluate((t) => window.__ts.reach(t), args[0]);
      if (!r || r.failure) throw new Error(`tap ${args[0]}: ${r ? r.failure : 'no game'}`);
      await tapAt(page, r.x, r.y);
      return true;
    }
    case 'tapat': {
      const p = await page.evaluate(([x, y]) => window.__ts.reference(x, y),
                                    [Number(args[0]), Number(args[1])]);
      await tapAt(page, p.x, p.y);
      return true;
    }
    case 'expect': {
      const [kind, target, value] = args;
      if (kind === 'active' || kind === 'inactive') {
        const shown = await page.evaluate((t) => window.__ts.shown(t), target);
        assert.equal(shown, kind === 'active', `expected ${target} ${kind}`);
        return true;
      }
      if (kind === 'int') {
        const record = await savedRecord(page);
        assert.equal(record.ints[target], Number(value), `expected int "${target}" = ${value}`);
        return true;
      }
      return false;
    }
    default:
      throw new Error(`the page cannot play '${verb}'`);
  }
}
