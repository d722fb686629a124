// Typing and pasting into the code field, from the one table that the
// Windows program under Wine and the Linux program on X are tested against
// (tests/field_cases.txt): the page's field must leave the same text, and
// "Go" must show the same result.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {control, fieldValue, kCodeField, kDateField, kSexField, launch,
        openPage, requireParts, serve, untilFilled} from './harness.mjs';

requireParts();

const kTable = path.join(path.dirname(new URL(import.meta.url).pathname),
                         '..', 'field_cases.txt');

// {U+XXXX} is one UTF-16 unit.
const unitsOf = (text) => text.replace(/\{U\+([0-9A-F]{4})\}/g,
    (_, hex) => String.fromCharCode(parseInt(hex, 16)));

const kKeys = {
  'home': ['Home'], 'end': ['End'], 'right': ['ArrowRight'],
  'back': ['Backspace'], 'shift+end': ['Shift', 'End'],
  'shift+right': ['Shift', 'ArrowRight'], 'shift+left': ['Shift', 'ArrowLeft'],
};

const cases = readFileSync(kTable, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [name, steps, field, result] = line.split('\t');
      return {name, steps: steps.split(' '), field: unitsOf(field), result};
    });

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch({language: 'ru-RU'});
  await browser.defaultBrowserContext().overridePermissions(
      server.origin, ['clipboard-read', 'clipboard-write',
                      'clipboard-sanitized-write']);
});
after(async () => {
  await browser.close();
  await server.stop();
});

for (const c of cases) {
  test(c.name, async () => {
    const page = await openPage(browser, server.origin);
    for (const step of c.steps) {
      if (step.startsWith('type:')) {
        await page.keyboard.type(unitsOf(step.slice(5)));
      } else if (step.startsWith('paste:')) {
        await page.evaluate((t) => navigator.clipboard.writeText(t),
                            unitsOf(step.slice(6)));
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyV');
        await page.keyboard.up('Control');
      } else {
        const keys = kKeys[step];
        assert.ok(keys, step);
        if (keys.length === 2) await page.keyboard.down(keys[0]);
        await page.keyboard.press(keys[keys.length - 1]);
        if (keys.length === 2) await page.keyboard.up(keys[0]);
      }
    }
    if (c.field !== '*') {
      assert.equal(await fieldValue(page, kCodeField), c.field);
    }
    const date = await control(page, ...kDateField);
    const sex = await control(page, ...kSexField);
    await page.keyboard.press('Enter');
    if (c.result === 'failure') {
      await control(page, 'alertdialog', 'Application Error');
    } else {
      await untilFilled(page, kSexField);
      assert.equal(`${await date.evaluate((e) => e.value)} ` +
                   `${await sex.evaluate((e) => e.value)}`, c.result);
    }
    await page.close();
  });
}
