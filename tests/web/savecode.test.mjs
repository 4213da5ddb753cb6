// A save that travels: a game played on the desktop build (the headless runner over a real
// save file), its code printed by `three-spells --save-code`, typed into the phone page's
// keypad, and the page continues that game.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {closeAdvertIfShown, launchPhone, openGame, serveSite, siteBuilt, state, waitFor} from
    './harness.mjs';
import {play, readScript, savedRecord} from './script.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kGame = path.resolve(here, '../../build/bin/three-spells');
const kScenarios = path.resolve(here, '../scenarios');
const skip = !siteBuilt() ? 'build-web/site is not built'
                          : !existsSync(kGame) && 'build/bin/three-spells is not built';

// The walkthrough up to the pool room: the crystal taken, door 1 opened and walked through.
const kUntil = 'expect int WarpRoom1 1';

async function playAll(page, commands) {
  for (const c of commands) {
    try {
      await play(page, c);
      if ((await state(page)).advert.showing) await closeAdvertIfShown(page);
    } catch (e) {
      e.message = `${c.where}: ${e.message}`;
      throw e;
    }
  }
}

describe('a save code from the desktop', {skip}, () => {
  let server, phone, dir;
  before(async () => {
    server = await serveSite();
    phone = await launchPhone({viewport: {width: 180, height: 320}, deviceScaleFactor: 1});
    dir = mkdtempSync(path.join(os.tmpdir(), 'ts-savecode-'));
  });
  after(async () => {
    await phone?.close();
    await server?.close();
    if (dir) rmSync(dir, {recursive: true, force: true});
  });

  test('typed into the phone page, it continues the desktop game', async () => {
    const lines = readFileSync(path.join(kScenarios, 'walkthrough.txt'), 'utf8').split('\n');
    const cut = lines.indexOf(kUntil);
    assert.ok(cut > 0, `walkthrough.txt has no line '${kUntil}'`);
    const script = path.join(dir, 'desktop.txt');
    writeFileSync(script, lines.slice(0, cut + 1).join('\n').replace(
        'include lib/', `include ${kScenarios}/lib/`) + '\n');
    const save = path.join(dir, 'save.sqlite3');
    execFileSync(kGame, ['--headless', '--script', script, '--store', save], {stdio: 'pipe'});
    const code = execFileSync(kGame, ['--save-code', '--store', save], {encoding: 'utf8'}).trim();
    assert.match(code, /^[0-9A-Z]{4}(-[0-9A-Z]{1,4})+$/);

    const {page} = phone;
    await openGame(page, server.url);
    await playAll(page, readScript(path.join(kScenarios, 'lib/new_game.txt')));
    const keys = [...code.replaceAll('-', '')].map((c) => `tap CodeKey${c}`);
    await playAll(page, ['tap MenuButton', 'tap EnterCodeButton', ...keys, 'tap CodeSubmit',
                         'expect active CodeConfirmPanel', 'tap CodeConfirm', 'wait 0.1',
                         'expect active TitlePanel']
                            .map((l, i) => ({where: `typed command ${i + 1} of the code ${code}`, words: l.split(' ')})));
    const record = await savedRecord(page);
    for (const [key, value] of [['WarpClystal', 1], ['DoorKeyOpen1', 1], ['DoorOpen1', 1],
                                ['WarpRoom1', 1], ['saveimages1', 2]])
      assert.equal(record.ints[key], value, `the page's save lacks ${key} = ${value}`);

    // Continue goes on in the pool room, where the desktop game stood.
    await waitFor(page, (s) => s.ui.includes('ContinueButton'), 'the Continue button');
    await playAll(page, [{where: 'continue', words: ['tap', 'ContinueButton']},
                         {where: 'continue', words: ['wait', '1']}]);
    const block = await page.evaluate(() => window.__ts.reach('Block1'));
    assert.ok(block && !block.failure, `block 1 out of reach: ${JSON.stringify(block)}`);
    assert.deepEqual(phone.pageErrors, []);
  });
});
