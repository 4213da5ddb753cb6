// Playing the game in the phone browser by touch: the title, a new game through the
// opening pages, a turn, and Continue after a reload; the back gesture in a close-up.
import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {closeAdvertIfShown, launchPhone, openGame, rect, serveSite, siteBuilt, state, tap, tapAt,
        waitFor, waitGameTime} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const haveGame = existsSync(path.resolve(here, '../../content/GameScene.json'));
const skip = !siteBuilt() ? 'build-web/site is not built'
                          : !haveGame && 'content/GameScene.json does not exist yet';

const shown = (page, target) => page.evaluate((t) => window.__ts.shown(t), target);

async function waitShown(page, target, value = true) {
  const start = Date.now();
  for (;;) {
    const s = await shown(page, target);
    if (s === null) throw new Error(`no object ${target} in the scene`);
    if (s === value) return;
    if (Date.now() - start > 15000) throw new Error(`${target} never became ${value ? 'shown' : 'hidden'}`);
    await page.waitForTimeout(50);
  }
}

// A tap on the opening text, away from the title buttons.
async function tapPage(page) {
  const r = await rect(page, 'OpeningManager.text1');
  await tapAt(page, r ? r.x + r.width / 2 : 180, r ? r.y + r.height / 2 : 320);
}

// The game is entered: through the interstitial advert when one has loaded.
async function waitEntered(page) {
  await waitFor(page, (s) => s.advert.showing || s.view === s.mainView, 'the advert or the game');
  await closeAdvertIfShown(page);
  await waitShown(page, 'OpeningManager.openingpanel', false);
  await waitFor(page, (s) => s.view === s.mainView, 'the main view');
}

const yawNear = (yaw, want) => Math.abs(((yaw - want) % 360 + 540) % 360 - 180) < 0.5;

describe('playing on a phone', {skip}, () => {
  let server, phone;
  before(async () => {
    server = await serveSite();
    phone = await launchPhone();
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  test('the title shows its buttons after 1 s, without Continue on a first run', async () => {
    const {page} = phone;
    await openGame(page, server.url);
    assert.equal(await shown(page, 'OpeningManager.startbutton'), false);
    await waitGameTime(page, 1.1);
    assert.equal(await shown(page, 'OpeningManager.startbutton'), true);
    assert.equal(await shown(page, 'OpeningManager.tutorialbutton'), true);
    assert.equal(await shown(page, 'OpeningManager.continuebutton'), false);
  });

  test('a new game through the opening pages by taps, then a turn', async () => {
    const {page} = phone;
    await tap(page, 'OpeningManager.startbutton');
    await waitShown(page, 'OpeningManager.text1');
    for (const next of ['text2', 'text3', 'text4']) {
      await tapPage(page);
      await waitShown(page, `OpeningManager.${next}`);
    }
    await waitShown(page, 'OpeningManager.gotext');
    await tapPage(page);
    await waitEntered(page);
    assert.ok(yawNear((await state(page)).yaw, 0));

    await tap(page, 'GameManager.rightbutton');
    const s = await waitFor(page, (t) => yawNear(t.yaw, 90), 'a quarter turn right');
    assert.equal(s.view, s.mainView);
    const saved = await page.evaluate(() => JSON.parse(localStorage.getItem('three-spells.save')));
    assert.equal(saved.floats.savecamerarot, 90);
  });

  test('reloading the page offers Continue, which restores the yaw', async () => {
    const {page} = phone;
    await openGame(page, server.url);
    await waitGameTime(page, 1.1);
    assert.equal(await shown(page, 'OpeningManager.continuebutton'), true);
    await tap(page, 'OpeningManager.continuebutton');
    await waitEntered(page);
    assert.ok(yawNear((await state(page)).yaw, 90), JSON.stringify(await state(page)));
  });

  test('the back gesture or Escape closes a close-up view and stays in the game', async () => {
    const {page} = phone;
    await tap(page, 'GameManager.leftbutton');
    await waitFor(page, (t) => yawNear(t.yaw, 0), 'a quarter turn left');
    await tap(page, 'GameManager.table');
    await waitFor(page, (t) => t.view !== t.mainView, 'the table close-up');
    assert.equal(await shown(page, 'GameManager.backbutton'), true);
    const url = page.url();
    await page.goBack({timeout: 2000}).catch(() => {});
    await waitFor(page, (t) => t.view === t.mainView, 'the main view again');
    assert.equal(page.url(), url);
    // Escape on a keyboard does the same.
    await tap(page, 'GameManager.table');
    await waitFor(page, (t) => t.view !== t.mainView, 'the table close-up again');
    await page.keyboard.press('Escape');
    await waitFor(page, (t) => t.view === t.mainView, 'the main view after Escape');
    assert.deepEqual(phone.pageErrors, []);
  });
});

describe('a taller phone', {skip}, () => {
  test('the UI keeps its 9:16 layout between bars, and taps still reach it', async () => {
    const server = await serveSite();
    const phone = await launchPhone({viewport: {width: 360, height: 780}});
    try {
      const {page} = phone;
      await openGame(page, server.url);
      await waitGameTime(page, 1.1);
      assert.deepEqual((await state(page)).screen, [1080, 2340]);
      const panel = await rect(page, 'OpeningManager.openingpanel');
      assert.ok(Math.abs(panel.width / panel.height - 1080 / 1920) < 0.01, JSON.stringify(panel));
      assert.ok(Math.abs(panel.y - (780 - panel.height) / 2) < 1, 'centred between bars');
      await tap(page, 'OpeningManager.startbutton');
      await waitShown(page, 'OpeningManager.text1');
    } finally {
      await phone.close();
      await server.close();
    }
  });
});

describe('a desktop browser', {skip}, () => {
  test('the mouse works: a click on the start button starts the opening text', async () => {
    const server = await serveSite();
    const desktop = await launchPhone(
        {viewport: {width: 540, height: 960}, deviceScaleFactor: 1, hasTouch: false, isMobile: false});
    try {
      const {page} = desktop;
      await openGame(page, server.url);
      await waitGameTime(page, 1.1);
      const r = await rect(page, 'OpeningManager.startbutton');
      const before = await state(page);
      await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
      await waitShown(page, 'OpeningManager.text1');
      const after = await state(page);
      assert.equal(after.presses - before.presses, 1);
      assert.deepEqual(after.screen, [540, 960]);
    } finally {
      await desktop.close();
      await server.close();
    }
  });
});
