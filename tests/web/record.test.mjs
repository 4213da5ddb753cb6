// "?record" in the address: the page writes the session as a play script, which the
// desktop's headless runner plays back to the same saved game. The recording comes from
// real touches in the phone browser, with the page's own adverts on (the entry advert
// closed by its close control).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {closeAdvertIfShown, launchPhone, openGame, rect, serveSite, siteBuilt, state, tap, tapAt,
        waitFor, waitGameTime} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kNative = process.env.TS_NATIVE_GAME || path.resolve(here, '../../build/bin/three-spells');
const skip = !siteBuilt() ? 'build-web/site is not built'
                          : !existsSync(kNative) && `${kNative} is not built`;

const shown = (page, target) => page.evaluate((t) => window.__ts.shown(t), target);
const yawNear = (yaw, want) => Math.abs(((yaw - want) % 360 + 540) % 360 - 180) < 0.5;

describe('recording a session in the browser', {skip}, () => {
  let server, phone, work;
  before(async () => {
    server = await serveSite();
    phone = await launchPhone();
    work = mkdtempSync(path.join(os.tmpdir(), 'ts-record-'));
  });
  after(async () => {
    await phone?.close();
    await server?.close();
    if (work) rmSync(work, {recursive: true, force: true});
  });

  test('the recording plays back headless to the same saved game', async () => {
    const {page} = phone;
    await openGame(page, `${server.url}?record`);
    assert.ok(await page.$('#save-recording'), 'the page offers the recording to save');
    await waitGameTime(page, 1.1);
    await tap(page, 'OpeningManager.startbutton');
    const waitShown = async (target) => {
      const start = Date.now();
      while (!(await shown(page, target))) {
        if (Date.now() - start > 15000) throw new Error(`${target} never shown`);
        await page.waitForTimeout(50);
      }
    };
    const tapPage = async () => {
      const r = await rect(page, 'OpeningManager.text1');
      await tapAt(page, r ? r.x + r.width / 2 : 180, r ? r.y + r.height / 2 : 320);
    };
    await waitShown('OpeningManager.text1');
    for (const next of ['text2', 'text3', 'text4', 'gotext']) {
      await tapPage();
      await waitShown(`OpeningManager.${next}`);
    }
    await tapPage();
    await waitFor(page, (s) => s.advert.showing || s.view === s.mainView, 'the advert or the game');
    await closeAdvertIfShown(page);
    await waitFor(page, (s) => s.view === s.mainView, 'the main view');
    await tap(page, 'GameManager.rightbutton');
    await waitFor(page, (s) => yawNear(s.yaw, 90), 'a quarter turn right');
    await tap(page, 'GameManager.rightbutton');
    await waitFor(page, (s) => yawNear(s.yaw, 180), 'a half turn');
    await tap(page, 'Map');
    await waitFor(page, (s) => s.view !== s.mainView, 'the map close-up');
    await waitGameTime(page, 0.5);

    const lines = await page.evaluate(() => Module.tsRecording.slice());
    const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('three-spells.save')));
    assert.ok(lines.some((l) => l.startsWith('tap Map')), lines.join('\n'));
    assert.ok(lines.includes('advert load') && lines.includes('advert close'), lines.join('\n'));
    // The recording, then the browser's saved game as the replay's expectations.
    const expects = [
      ...Object.entries(saved.ints).map(([k, v]) => `expect int ${k} ${v}`),
      ...Object.entries(saved.floats).map(([k, v]) => `expect float ${k} ${v}`),
    ];
    assert.ok(expects.length >= 2, JSON.stringify(saved));
    const file = path.join(work, 'session.txt');
    writeFileSync(file, [...lines, 'frames 2', ...expects].join('\n') + '\n');
    const run = spawnSync(kNative, ['--headless', '--script', file, '--lang', 'en'],
                          {encoding: 'utf8'});
    assert.equal(run.status, 0, `${run.stdout}${run.stderr}\n--- recording:\n${lines.join('\n')}`);
  });
});
