// The page around the game on a phone: sharp canvas, touch, back gesture, saved data in
// localStorage, and the offline copy.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {kSiteDir, launchPhone, openGame, serveSite, siteBuilt, state, tap, tapAt, waitFor,
        waitGameTime} from './harness.mjs';

const kRecord = 'three-spells.save';

describe('the web page on a phone', {skip: !siteBuilt() && 'build-web/site is not built'}, () => {
  let server;
  before(async () => {
    server = await serveSite();
  });
  after(async () => {
    await server?.close();
  });

  // The page draws the title from content/Title.json before the scene is read: it must be
  // the scene's own title as its first frame shows it, or the screen changes as the game
  // takes over.
  test('the title drawn first is the scene\'s title as it starts', () => {
    const read = (name) => JSON.parse(readFileSync(path.join(kSiteDir, 'content', name), 'utf8'));
    const scene = read('GameScene.json'), title = read('Title.json');
    const drawn = new Set(['Camera', 'CameraStableAspect', 'UIElement', 'UIStack']);
    const isLink = (v) => v !== null && typeof v === 'object' && 'step' in v;
    // What of an object the first frame shows: its drawing components without their links,
    // its shown children; `only` keeps one child, the way to the title.
    const shown = (o, only) => ({
      ...Object.fromEntries(Object.entries(o).filter(([k]) => k !== 'components' && k !== 'children')),
      components: (o.components || []).filter((c) => drawn.has(c.type)).map((c) =>
        Object.fromEntries(Object.entries(c).filter(([, v]) => !isLink(v)))),
      children: (o.children || []).filter((c) => (only ? c.name === only : c.active !== false))
                                  .map((c) => shown(c)),
    });
    const plain = (o) => ({...o, components: o.components || [], children: (o.children || []).map(plain)});
    const ui = scene.objects.find((o) => o.name === 'UI');
    assert.ok(ui.children.some((c) => c.name === 'TitlePanel'));
    assert.deepEqual(title.objects.map(plain), [shown(ui, 'TitlePanel')]);
    const pictures = JSON.stringify(title.objects).match(/"picture":"[^"]*"/g).map((m) => m.slice(11, -1));
    assert.deepEqual(title.pictures.map((p) => p.name).sort(), [...new Set(pictures)].sort());
    for (const p of title.pictures) assert.deepEqual(p, scene.pictures.find((q) => q.name === p.name));
  });

  test('the canvas backing store matches the device pixels', async () => {
    const phone = await launchPhone();
    try {
      await openGame(phone.page, server.url);
      const size = await phone.page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return {width: c.width, height: c.height, css: [r.width, r.height],
                dpr: window.devicePixelRatio};
      });
      assert.deepEqual(size, {width: 1080, height: 1920, css: [360, 640], dpr: 3});
      assert.deepEqual((await state(phone.page)).screen, [1080, 1920]);
      assert.deepEqual(phone.pageErrors, []);
    } finally {
      await phone.close();
    }
  });

  test('a loading indicator shows the bytes arrived before the game, and goes with its first frame',
       async () => {
    const phone = await launchPhone();
    try {
      const {page} = phone;
      // The game's code held back: everything else arrives, the game cannot start.
      let release;
      const held = new Promise((done) => {
        release = done;
      });
      await page.route('**/three-spells.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(server.url);
      const loading = page.locator('#loading');
      await page.locator('#loading > div').waitFor({state: 'visible', timeout: 20000});
      await page.waitForFunction(() => {
        const m = /^(\d+) \/ (\d+) KB$/.exec(document.querySelector('#loading span').textContent);
        return m && Number(m[1]) > 0;
      }, null, {timeout: 20000});
      // The figures join the bar once the load has taken a second.
      await page.locator('#loading span').waitFor({state: 'visible', timeout: 5000});
      const [got, total] = (await loading.textContent()).match(/\d+/g).map(Number);
      assert.ok(got < total && total > 100, `${got} / ${total} KB`);
      assert.equal(await page.evaluate(() => window.__ts.firstFrame), null);
      release();
      await page.waitForFunction(() => window.__ts.firstFrame !== null, null, {timeout: 20000});
      assert.equal(await loading.count(), 0);
      assert.deepEqual(phone.pageErrors, []);
    } finally {
      await phone.close();
    }
  });

  test('one tap is one touch: no mouse click follows, the page does not move', async () => {
    const phone = await launchPhone();
    try {
      const {page} = phone;
      await openGame(page, server.url);
      await page.evaluate(() => {
        window.__mouse = 0;
        for (const type of ['mousedown', 'mouseup', 'click', 'dblclick']) {
          window.addEventListener(type, () => window.__mouse++, true);
        }
      });
      const before = await state(page);
      await tapAt(page, 300, 600);
      await tapAt(page, 300, 600);  // a quick second tap: no double-tap zoom either
      await page.waitForTimeout(400);
      const after = await state(page);
      assert.equal(after.presses - before.presses, 2);
      assert.equal(after.releases - before.releases, 2);
      const page2 = await page.evaluate(() => ({
        mouse: window.__mouse,
        scale: window.visualViewport.scale,
        scroll: [window.scrollX, window.scrollY],
      }));
      assert.deepEqual(page2, {mouse: 0, scale: 1, scroll: [0, 0]});
    } finally {
      await phone.close();
    }
  });

  test('the back gesture never leaves the game', async () => {
    const phone = await launchPhone();
    try {
      const {page} = phone;
      await openGame(page, server.url);
      await tapAt(page, 180, 320);  // the guard is laid during a gesture
      const url = page.url();
      // Two presses, each once the page has taken the one before (a busy page may not have
      // laid its guard again yet when a test presses at once; a player's thumb is slower).
      const guarded = () => page.waitForFunction(
          () => history.state && history.state.threeSpells === 'guard', null, {timeout: 5000});
      await page.goBack({timeout: 2000}).catch(() => {});
      await guarded();
      await page.goBack({timeout: 2000}).catch(() => {});
      await guarded();
      assert.equal(page.url(), url);
      const frame = (await state(page)).frame;
      await waitFor(page, (s) => s.frame > frame + 5, 'the game to keep running');
      assert.deepEqual(phone.pageErrors, []);
    } finally {
      await phone.close();
    }
  });

  test('a stalled page resumes without jumping ahead in game time', async () => {
    const phone = await launchPhone();
    try {
      const {page} = phone;
      await openGame(page, server.url);
      await waitGameTime(page, 0.1);
      // No frames for two seconds, as in a background tab, then three: read in the page, so
      // that no round trip to the test (long on a loaded machine) adds game time of its own.
      const {before, after} = await page.evaluate(async () => {
        const before = window.__ts.state();
        const end = performance.now() + 2000;
        while (performance.now() < end) {}
        for (let i = 0; i < 3; ++i) await new Promise((go) => requestAnimationFrame(go));
        return {before, after: window.__ts.state()};
      });
      assert.ok(after.frame > before.frame, 'the game did not go on after the stall');
      assert.ok(after.time - before.time < 0.5, `game time jumped by ${after.time - before.time} s`);
    } finally {
      await phone.close();
    }
  });

  test('sound waits for the first touch and is muted while the page is hidden', async () => {
    const phone = await launchPhone();
    try {
      const {page} = phone;
      await openGame(page, server.url);
      const audio = () => page.evaluate(() => window.__ts.audioStates());
      await waitFor(page, (s) => s.frame > 3, 'sound to open');
      assert.deepEqual(await audio(), ['suspended']);
      await tapAt(page, 180, 320);
      await page.waitForFunction(() => window.__ts.audioStates()[0] === 'running');
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => window.__ts.audioStates()[0] === 'suspended');
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => window.__ts.audioStates()[0] === 'running');
    } finally {
      await phone.close();
    }
  });

  test('a damaged saved game is set aside under a new key and reported', async () => {
    const phone = await launchPhone();
    try {
      const {page} = phone;
      await openGame(page, server.url);
      await page.evaluate((key) => localStorage.setItem(key, '{"format":"three-spells-sa'),
                          kRecord);
      await openGame(page, server.url);
      await waitGameTime(page, 0.2);
      const aside = await page.evaluate((key) => localStorage.getItem(key + '.damaged.1'),
                                        kRecord);
      assert.equal(aside, '{"format":"three-spells-sa');
      const report = phone.consoleLines.find((l) => l.includes('is damaged'));
      assert.ok(report, `no report among ${JSON.stringify(phone.consoleLines)}`);
      assert.match(report, /not valid JSON.*three-spells\.save\.damaged\.1/);
    } finally {
      await phone.close();
    }
  });

  test('storage that refuses leaves the game playable, with a console message and a notice',
       async () => {
    for (const refusal of ['read', 'write']) {
      const phone = await launchPhone();
      try {
        const {page} = phone;
        await page.addInitScript((mode) => {
          const fail = (name) => {
            throw new DOMException('refused by the test', name);
          };
          if (mode === 'read') {
            Object.defineProperty(window, 'localStorage', {get: () => fail('SecurityError')});
          } else {
            Storage.prototype.setItem = () => fail('QuotaExceededError');
          }
        }, refusal);
        await openGame(page, server.url);
        await waitGameTime(page, 1.2);
        // The player is told in the game, not only on the console.
        assert.ok((await state(page)).ui.includes('SaveNoticeLine'), refusal);
        await tapAt(page, 180, 320);
        const frame = (await state(page)).frame;
        await waitFor(page, (s) => s.frame > frame + 5, 'the game to keep running');
        assert.deepEqual(phone.pageErrors, [], refusal);
        if (refusal === 'read') {
          assert.ok(phone.consoleLines.some((l) => /cannot read the saved game.*SecurityError/
                                                       .test(l)),
                    JSON.stringify(phone.consoleLines));
        }
      } finally {
        await phone.close();
      }
    }
  });

  test('a second tab plays without saving, says so, and leaves the first tab\'s save alone',
       async () => {
    const phone = await launchPhone();
    try {
      const first = phone.page;
      await openGame(first, server.url);
      await first.evaluate((k) => localStorage.setItem(k, JSON.stringify(
          {format: 'three-spells-save', version: 1, ints: {Daemon: 1}, floats: {}})), kRecord);
      const second = await phone.context.newPage();
      const lines = [];
      second.on('console', (m) => lines.push(m.text()));
      await openGame(second, server.url);
      await waitGameTime(second, 1.2);
      assert.ok((await state(second)).ui.includes('SaveNoticeLine'));
      assert.ok(lines.some((l) => l.includes('in use in another tab')), JSON.stringify(lines));
      const saved = await first.evaluate((k) => localStorage.getItem(k), kRecord);
      // A new game in the second tab erases nothing.
      await tap(second, 'StartButton');
      await waitGameTime(second, 0.6);
      assert.equal(await second.evaluate((k) => localStorage.getItem(k), kRecord), saved);
      // Once the first tab is gone, a new one owns the save again.
      await first.close();
      await second.close();
      const third = await phone.context.newPage();
      await openGame(third, server.url);
      await waitGameTime(third, 1.2);
      assert.ok(!(await state(third)).ui.includes('SaveNoticeLine'));
      assert.deepEqual(phone.pageErrors, []);
    } finally {
      await phone.close();
    }
  });

  test('a broken scene file is refused on the page, naming what and where', async () => {
    const cases = [
      ['{"objects": [\n {"name": "A",, }]}',
       "line 2, column 15: syntax error while parsing object key - unexpected ','; " +
           'expected string literal'],
      ['{"objects": [{"name": "A", "components": [{"type": "TouchArea", "size": [1, 2]}]}]}',
       "object 'A', TouchArea.size: expected [x, y, z], got [1,2]"],
    ];
    for (const [scene, problem] of cases) {
      const phone = await launchPhone();
      try {
        const {page} = phone;
        await page.route('**/content/GameScene.json',
                         (route) => route.fulfill({body: scene, contentType: 'application/json'}));
        await page.goto(server.url);
        const message = page.locator('#message');
        await message.waitFor({state: 'visible', timeout: 20000});
        assert.equal(await message.textContent(),
                     `Three Spells cannot start: content/GameScene.json: ${problem}`);
        assert.deepEqual(phone.pageErrors, []);
      } finally {
        await phone.close();
      }
    }
  });

  // A player downloads the texts of their language only, and the offline copy holds those
  // it fetched; the glyphs are drawn from the browser's font, never downloaded.
  for (const [locale, lang, other] of [['ja-JP', 'ja', 'en'], ['en-US', 'en', 'ja']]) {
    test(`a browser in ${locale} fetches and keeps only the ${lang} texts, and draws their glyphs`, async () => {
      const site = await serveSite();
      const phone = await launchPhone({locale});
      try {
        const {page} = phone;
        const fetched = [];
        page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
        await openGame(page, site.url);
        const cached = await page.evaluate(async () => {
          await navigator.serviceWorker.ready;  // installed: its cache is complete
          const names = await caches.keys();
          const cache = await caches.open(names.find((n) => n.startsWith('three-spells-')));
          return (await cache.keys()).map((r) => new URL(r.url).pathname);
        });
        const mine = `/content/strings/${lang}.json`, theirs = `/content/strings/${other}.json`;
        assert.ok(fetched.includes(mine) && cached.includes(mine), `${mine} fetched and cached`);
        assert.ok(!fetched.includes(theirs) && !cached.includes(theirs), `${theirs} left alone`);
        assert.deepEqual(fetched.filter((f) => f.includes('glyph')), []);
        // Its texts are drawn: the title's glyphs are in the page's atlas.
        const title = lang === 'ja' ? '三つの魔法' : 'Three Spells';
        assert.ok(await page.evaluate((t) => window.__ts.hasGlyphs(t), title), title);
        assert.deepEqual(phone.pageErrors, []);
      } finally {
        await phone.close();
        await site.close();
      }
    });
  }

  // The settings switch the language while the game runs: the other table is fetched and
  // its glyphs drawn then, every text is set again, and the next visit starts in it.
  test('the language switched in the settings is drawn at once and kept for the next visit',
       async () => {
    const site = await serveSite();
    const phone = await launchPhone({locale: 'en-US'});
    try {
      const {page} = phone;
      const fetched = [];
      page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
      await openGame(page, site.url + '?noads');
      await tap(page, 'TitleSettingsButton');
      await tap(page, 'LanguageEnButton');
      const start = Date.now();
      while (!(await page.evaluate(() => window.__ts.shown('LanguageJaButton')))) {
        assert.ok(Date.now() - start < 10000, 'the switch to Japanese within 10 s');
        await new Promise((done) => setTimeout(done, 50));
      }
      assert.ok(fetched.includes('/content/strings/ja.json'));
      assert.ok(await page.evaluate(() => window.__ts.hasGlyphs('設定三つの魔法')));
      fetched.length = 0;
      await openGame(page, site.url + '?noads');
      assert.ok(fetched.includes('/content/strings/ja.json') &&
                !fetched.includes('/content/strings/en.json'), fetched.join(' '));
      assert.ok(await page.evaluate(() => window.__ts.hasGlyphs('三つの魔法')));
      assert.deepEqual(phone.pageErrors, []);
    } finally {
      await phone.close();
      await site.close();
    }
  });

  test('with the network off after the first visit, the page still loads; nothing is fetched twice',
       async () => {
    const site = await serveSite();
    const phone = await launchPhone();
    try {
      const {page} = phone;
      await openGame(page, site.url);
      await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((done) =>
              navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
        }
        return reg.active.state;
      });
      // A 304 brings no body: the browser revalidating a file the worker took first.
      const paths = site.log.filter((r) => r.status === 200).map((r) => r.path);
      assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], 'fetched twice');
      assert.ok(paths.includes('/three-spells.wasm') && paths.some((p) => p.startsWith('/sw.js')),
                paths.join(' '));
      await site.close();
      await phone.context.setOffline(true);
      await openGame(page, site.url);
      const s = await waitGameTime(page, 0.2);
      assert.deepEqual(s.screen, [1080, 1920]);
      assert.deepEqual(phone.pageErrors, []);
    } finally {
      await phone.close();
      await site.close().catch(() => {});
    }
  });
});
