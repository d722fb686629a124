// The page around the dialog as a clerk meets it: F6 between the dialog
// and the list part, the focus visible on every control, the dialog whole
// and usable on a phone and at 400% zoom, the loading notice and the load
// failures in the page's language, the credits panel as a link, and
// axe-core's checks in the page's five states.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {readFileSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';

import {control, dialogReady, focusedName, kCodeField, kDateField, launch,
        openPage, requireParts, serve, setCode, until,
        untilFilled} from './harness.mjs';

requireParts();

const kAxe = readFileSync(createRequire(import.meta.url).resolve('axe-core'),
                          'utf8');

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch({language: 'uk-UA', height: 800});
});
after(async () => {
  await browser.close();
  await server.stop();
});

// A page of its own browser context: no service worker of another test.
async function isolated(prepare = async () => {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setBypassServiceWorker(true);
  await prepare(page);
  return {page, close: () => context.close()};
}

const listReady = (page) => page.waitForSelector('#zv-list textarea');

describe('keyboard', () => {
  test('F6 goes to the list part and back to the same dialog control', async () => {
    const page = await openPage(browser, server.origin);
    await listReady(page);
    await page.keyboard.press('Tab');  // the dialog manager's order holds
    const inDialog = await focusedName(page);
    assert.equal(inDialog, 'Дата рождения:');
    await page.keyboard.press('F6');
    assert.equal(await focusedName(page), 'Коди, по одному в рядку');
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), 'Перевірити');
    await page.keyboard.press('F6');
    assert.equal(await focusedName(page), inDialog);
    await page.keyboard.press('F6');
    assert.equal(await focusedName(page), 'Перевірити', 'back where it left');
    await page.close();
  });

  test('every control shows its focus', async () => {
    const page = await openPage(browser, server.origin);
    const list = await listReady(page);
    // A list checked, so that Download takes the focus too.
    await list.evaluate((e) => { e.value = '3190812358\n'; });
    await (await control(page, 'button', 'Перевірити')).click();
    await page.waitForSelector('::-p-aria([name="Завантажити CSV"][role="button"]):not([disabled])');
    await list.focus();  // where F6 comes back to in the list part
    await page.evaluate(() => {
      const table = document.querySelector('.zv-table-view');
      table.style.height = '40px';  // a small picture of it is enough
    });
    const picture = (handle) => handle.screenshot({captureBeyondViewport: false});
    // Each control's picture without the focus, the focus on the body.
    const controls = await page.$$('[role=dialog] [tabindex="0"], ' +
        '#zv-list textarea, #zv-list button, #zv-list .zv-table-view');
    await page.evaluate(() => document.activeElement.blur());
    const before = new Map();
    for (const handle of controls) {
      await handle.scrollIntoView();
      before.set(handle, await picture(handle));
    }
    // Then each reached by the keyboard: Tab round the dialog, F6 to the
    // list part and Tab through it.
    await (await control(page, ...kCodeField)).focus();
    const seen = new Set();
    const compare = async () => {
      const focused = await page.evaluateHandle(() => document.activeElement);
      for (const handle of controls) {
        if (await page.evaluate((a, b) => a === b, handle, focused)) {
          await handle.scrollIntoView();
          const name = await focusedName(page);
          assert.ok(!(await picture(handle)).equals(before.get(handle)),
                    `the focus on ${name} shows`);
          seen.add(handle);
        }
      }
    };
    for (let i = 0; i < 5; ++i) {
      await compare();
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('F6');
    for (let i = 0; i < 5; ++i) {
      await compare();
      await page.keyboard.press('Tab');
    }
    const missed = [];
    for (const handle of controls) {
      if (!seen.has(handle)) missed.push(await handle.evaluate((e) => e.outerHTML.slice(0, 80)));
    }
    assert.deepEqual(missed, [], 'every control was reached');
    await page.close();
  });

  test('the dialog in Russian, the credits panel a link outside the Tab order', async () => {
    const page = await openPage(browser, server.origin);
    const panel = await page.waitForSelector('[role=dialog] [role=link]');
    assert.deepEqual(await panel.evaluate((e) => [
      e.closest('[role=dialog]').lang, e.tabIndex, getComputedStyle(e).cursor,
      e.getAttribute('aria-label') !== '']), ['ru', -1, 'pointer', true]);
    await page.close();
  });
});

describe('small screens', () => {
  for (const [name, viewport] of [
    ['a 360 x 640 phone', {width: 360, height: 640, deviceScaleFactor: 2}],
    ['400% zoom on 1280 x 720', {width: 320, height: 180, deviceScaleFactor: 4}],
  ]) {
    test(`${name}: every control reachable in the viewport, and Go works`, async () => {
      const {page, close} = await isolated(
          (p) => p.setViewport(viewport));
      await page.goto(server.origin + '/');
      await dialogReady(page);
      const handles = await page.$$('[role=dialog] input, [role=dialog] button, ' +
                                    '[role=dialog] [role=link]');
      for (const handle of handles) {
        await handle.evaluate((e) => e.scrollIntoView({block: 'nearest',
                                                       inline: 'nearest'}));
        const where = await handle.evaluate((e) => {
          const r = e.getBoundingClientRect();
          const hit = document.elementFromPoint(r.left + r.width / 2,
                                                r.top + r.height / 2);
          return {inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
                      r.bottom <= innerHeight,
                  hit: hit === e || e.contains(hit), text: e.id};
        });
        assert.ok(where.inside && where.hit, JSON.stringify(where));
      }
      await setCode(page, '3190812358');
      const go = await control(page, 'button', 'Go');
      await go.evaluate((e) => e.scrollIntoView({block: 'nearest', inline: 'nearest'}));
      await go.click();
      assert.notEqual(await untilFilled(page, kDateField), '');
      await close();
    });
  }

  test('the list table shows whole codes and dates on a phone, in rows of two lines', async () => {
    const {page, close} = await isolated(
        (p) => p.setViewport({width: 360, height: 640, deviceScaleFactor: 2}));
    await page.goto(server.origin + '/');
    await dialogReady(page);
    const field = await listReady(page);
    await field.evaluate((e) => { e.value = '3190812358\n3190812359\n'; });
    await (await control(page, 'button', 'Перевірити')).click();
    await until(page, () => document.querySelectorAll('tbody td').length >= 10);
    const cut = await page.evaluate(() =>
        [...document.querySelectorAll('tbody tr')].flatMap((r) =>
            [r.cells[0], r.cells[2]].filter((c) => c.scrollWidth > c.clientWidth)
                .map((c) => c.textContent)));
    assert.deepEqual(cut, []);
    assert.equal(await page.$eval('.zv-table-view',
                                  (v) => v.scrollWidth <= v.clientWidth), true,
                 'no row wider than the screen');
    await close();
  });
});

describe('loading', () => {
  // The page waits a moment unpainted for the program's script: with either
  // file held back, the notice is painted all the same.
  for (const file of ['/zelvora.wasm', '/zelvora.js']) {
    test(`a slow line (${file.slice(1)} held back): the notice painted at ` +
         'once, in the page\'s language, then the dialog', async () => {
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      const {page, close} = await isolated(async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (request) => {
          if (request.url().endsWith(file)) {
            held.then(() => request.continue());
          } else {
            request.continue();
          }
        });
      });
      await page.goto(server.origin + '/', {waitUntil: 'domcontentloaded'});
      assert.equal(await until(page, () => {
        const notice = document.getElementById('zv-loading');
        const painted =
            performance.getEntriesByName('first-contentful-paint').length > 0;
        return painted && notice &&
            notice.textContent === 'Програма завантажується…' && notice.textContent;
      }), 'Програма завантажується…');
      release();
      await dialogReady(page);
      await until(page, () => document.getElementById('zv-loading') === null);
      await close();
    });
  }

  for (const [name, file, answer] of [
    ['the WebAssembly blocked', '/zelvora.wasm', (r) => r.abort('blockedbyclient')],
    ['the WebAssembly corrupt', '/zelvora.wasm',
     (r) => r.respond({status: 200, contentType: 'application/wasm',
                       body: Buffer.from('\0asm broken')})],
    ['the script missing', '/zelvora.js', (r) => r.respond({status: 404})],
    ['the script corrupt', '/zelvora.js',
     (r) => r.respond({status: 200, contentType: 'text/javascript',
                       body: 'const = ;'})],
  ]) {
    test(`${name}: the page says so in its language`, async () => {
      const {page, close} = await isolated(async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (r) => (r.url().endsWith(file) ? answer(r) : r.continue()));
      });
      await page.goto(server.origin + '/');
      const said = await page.waitForSelector('[role=alert]');
      assert.match(await said.evaluate((e) => e.textContent),
                   /^Не вдалося завантажити програму/);
      await close();
    });
  }
});

describe('axe-core', () => {
  const check = async (page, state) => {
    await page.evaluate(kAxe);
    const result = await page.evaluate(() => window.axe.run(document));
    assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.help}`), [],
                     state);
  };

  test('no violations at the start, decoded, in the failure box, ended, and with a list', async () => {
    const {page, close} = await isolated((p) => p.setBypassCSP(true));
    await page.goto(server.origin + '/');
    await dialogReady(page);
    await listReady(page);
    await check(page, 'start');
    await (await control(page, 'button', 'Go')).click();
    await untilFilled(page, kDateField);
    await check(page, 'decoded');
    const field = await listReady(page);
    await field.evaluate((e) => { e.value = '3190812358\n319081235\nx\n'; });
    await (await control(page, 'button', 'Перевірити')).click();
    await until(page, () => document.querySelectorAll('tbody tr').length === 3);
    await check(page, 'list with results');
    await setCode(page, 'abc');
    await (await control(page, 'button', 'Go')).click();
    await control(page, 'alertdialog', 'Application Error');
    await check(page, 'failure box');
    await (await control(page, 'button', 'OK')).click();
    await control(page, 'button', 'Запустити знову');
    await check(page, 'ended');
    await close();
  });
});
