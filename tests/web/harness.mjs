// What every browser test needs: the built site on a local server, Debian's Chromium as a
// phone (360 x 640 CSS px at pixel ratio 3, touch) with a fresh profile, and helpers that
// read the game through the page's read-only hook and tap through real touch events.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../../scripts/serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSiteDir = process.env.TS_WEB_SITE || path.resolve(here, '../../build-web/site');
export const kChromiumFlags =
    ['--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const kPhone = {
  viewport: {width: 360, height: 640},
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export function findChromium() {
  if (process.env.TS_CHROMIUM) return process.env.TS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

export function siteBuilt() {
  return existsSync(path.join(kSiteDir, 'three-spells.wasm'));
}

// A phone with a fresh profile; `close` ends the browser and removes the profile.
export async function launchPhone(options = {}) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'ts-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: kChromiumFlags,
    ...kPhone,
    ...options,
  });
  const page = context.pages()[0] || await context.newPage();
  const consoleLines = [];
  const pageErrors = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => pageErrors.push(e.message));
  return {
    context,
    page,
    consoleLines,
    pageErrors,
    async close() {
      await context.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

export async function serveSite() {
  return startServer({root: kSiteDir});
}

export async function state(page) {
  return page.evaluate(() => window.__ts && window.__ts.state());
}

export async function rect(page, target) {
  return page.evaluate((t) => window.__ts.rect(t), target);
}

// Waits until the page's game state satisfies `test` (a function of the state).
export async function waitFor(page, test, what, timeout = 15000) {
  const start = Date.now();
  let last = null;
  for (;;) {
    last = await state(page);
    if (last && test(last)) return last;
    if (Date.now() - start > timeout) {
      throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
    }
    await page.waitForTimeout(50);
  }
}

// Waits for `seconds` of game time (the game's clock, not the wall clock).
export async function waitGameTime(page, seconds) {
  const t0 = (await waitFor(page, () => true, 'the game')).time;
  return waitFor(page, (s) => s.time >= t0 + seconds, `${seconds} s of game time`);
}

export async function waitTarget(page, target, timeout = 15000) {
  const start = Date.now();
  for (;;) {
    const r = await rect(page, target);
    if (r) return r;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${target} on screen`);
    await page.waitForTimeout(50);
  }
}

// A real touch (touchstart + touchend) at the centre of a target, then two frames of the
// game after the touch reached it (see tapAt).
export async function tap(page, target) {
  const r = await waitTarget(page, target);
  await tapAt(page, r.x + r.width / 2, r.y + r.height / 2);
}

// The tap's two events take a browser round trip each, during which the game goes on
// drawing frames: two frames counted from before the tap may pass before its end arrives.
// Counted instead from the frame at which the page has handed the end to the game.
export async function tapAt(page, x, y) {
  const before = (await state(page)).releases;
  await page.touchscreen.tap(x, y);
  const delivered = await waitFor(page, (s) => s.releases > before, 'the touch to reach the game');
  await waitFor(page, (s) => s.frame >= delivered.frame + 2, 'two frames after a tap');
}

// The first frame is the title alone, drawn before the game is built: the game is open
// once its state can be read too.
export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.__ts && window.__ts.firstFrame !== null &&
                                   window.__ts.state() !== null, null, {timeout: 20000});
}

// The interstitial advert shows when the game is entered once one has loaded: wait for
// its close control and close it, as a player would.
export async function closeAdvertIfShown(page) {
  const s = await state(page);
  if (!s.advert.showing) return false;
  await waitFor(page, (t) => t.advert.closable, 'the advert close control');
  await tap(page, 'advert.close');
  await waitFor(page, (t) => !t.advert.showing, 'the advert to close');
  return true;
}
