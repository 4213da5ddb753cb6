// The whole game in the phone browser: tests/scenarios/walkthrough.txt played through the
// page by real touch events, each tap where the script runner's taps land (the page's
// reach hook), with the page's own adverts on: banners shown and every interstitial closed
// by its close control as a player would. Store expectations read the saved record in
// localStorage; shown-or-hidden expectations read the scene.
import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {closeAdvertIfShown, launchPhone, openGame, serveSite, siteBuilt, state} from
    './harness.mjs';
import {play, readScript} from './script.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kScript = path.resolve(here, '../scenarios/walkthrough.txt');
const skip = !siteBuilt() ? 'build-web/site is not built'
                          : !existsSync(kScript) && 'tests/scenarios/walkthrough.txt is missing';

describe('the walkthrough in a phone browser', {skip}, () => {
  let server, phone;
  before(async () => {
    server = await serveSite();
    // A small phone at pixel ratio 1: the software-drawn WebGL of a headless browser fills
    // a 180 x 320 canvas many times faster than a 1080 x 1920 one, and the taps land alike.
    phone = await launchPhone({viewport: {width: 180, height: 320}, deviceScaleFactor: 1});
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  test('tap by tap from a new game to the ending and back on the title', async () => {
    const {page} = phone;
    await openGame(page, server.url);
    const unchecked = [];
    for (const command of readScript(kScript)) {
      try {
        if (!(await play(page, command))) unchecked.push(command.words.join(' '));
        // The page's adverts load on their own: one shows on entering the game.
        if ((await state(page)).advert.showing) await closeAdvertIfShown(page);
      } catch (e) {
        e.message = `${command.where}: ${e.message}\npage errors: ${phone.pageErrors.join('; ')}` +
                    `\nconsole: ${phone.consoleLines.filter((l) => !l.includes('GL Driver')).slice(-8).join('; ')}`;
        throw e;
      }
    }
    // Only the expectations the page has no view of are left out: component fields.
    assert.ok(unchecked.every((c) => c.startsWith('expect field ')), unchecked.join('\n'));
    const s = await state(page);
    assert.ok(s.ui.includes('StartButton'), 'back on the title');
    assert.deepEqual(phone.pageErrors, []);
  });
});
