// The dialog in the page as a user meets it: initial state and placement,
// "Go", the keyboard, the credits panel, the input field's limit, the
// failure report and the end of the program.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {control, dialogReady, fieldValue, focusedName, kCodeField,
        kDateField, kSexField, launch, openPage, requireParts, screenshot,
        serve, setCode, until, untilFilled} from './harness.mjs';

requireParts();

const kSample = '3190812358';
const kFailureText =
    'Приозошла ошибка. Убедитесь, что код введён и состоит из десяти цифр.';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch({language: 'ru-RU'});
});
after(async () => {
  await browser.close();
  await server.stop();
});

const fresh = () => openPage(browser, server.origin);
// The page's notice that the program has ended, and the code it gives.
const exitCode = async (page) => {
  const notice = await until(page, () => {
    const status = [...document.querySelectorAll('[role=status]')]
        .find((e) => /код выхода \d+\./.test(e.textContent));
    return status && status.textContent;
  });
  const code = Number(/код выхода (\d+)\./.exec(notice)[1]);
  assert.equal(code, await page.evaluate(() => window.zelvoraPage.exitCode));
  return code;
};

describe('opening', () => {
  test('the sample code in the focused field, empty outputs, centred', async () => {
    const page = await fresh();
    assert.equal(await fieldValue(page, kCodeField), kSample);
    assert.equal(await fieldValue(page, kDateField), '');
    assert.equal(await fieldValue(page, kSexField), '');
    assert.equal(await focusedName(page), 'Идентификационный код:');
    const selection = await page.evaluate(() => [
      document.activeElement.selectionStart, document.activeElement.selectionEnd]);
    assert.deepEqual(selection, [0, 0], 'no selection in the field');
    const place = await page.evaluate(() => {
      const d = document.querySelector('[role=dialog]');
      const desk = d.offsetParent;
      return {x: d.offsetLeft, y: d.offsetTop, w: d.offsetWidth,
              h: d.offsetHeight, sw: desk.clientWidth, sh: desk.clientHeight};
    });
    assert.equal(place.x, Math.trunc((place.sw - place.w) / 2));
    assert.equal(place.y, Math.trunc((place.sh - place.h) / 2));
    await screenshot(page, 'dialog', '[role=dialog]');
    await page.close();
  });

  test('on a viewport narrower than the dialog the corner goes negative, toward zero', async () => {
    const page = await browser.newPage();
    await page.setViewport({width: 301, height: 400});
    await page.goto(server.origin + '/');
    await dialogReady(page);
    const place = await page.evaluate(() => {
      const d = document.querySelector('[role=dialog]');
      return {x: d.offsetLeft, w: d.offsetWidth, sw: d.offsetParent.clientWidth};
    });
    assert.ok(place.w > place.sw);
    assert.equal(place.x, Math.trunc((place.sw - place.w) / 2));
    assert.ok(place.x < 0);
    await page.close();
  });
});

describe('Go', () => {
  test('writes the date and the sex; again on a new code', async () => {
    const page = await fresh();
    await (await control(page, 'button', 'Go')).click();
    await untilFilled(page, kDateField);
    assert.equal(await fieldValue(page, kDateField), '12.05.1987');
    assert.equal(await fieldValue(page, kSexField), 'Мужской');
    await screenshot(page, 'dialog-decoded', '[role=dialog]');
    assert.equal(await focusedName(page), 'Go', 'a clicked button takes the focus');
    (await setCode(page, '0000100020')).focus();
    await page.keyboard.press('Enter');  // Enter in the field is "Go"
    await untilFilled(page, kSexField, 'Женский');
    assert.equal(await fieldValue(page, kDateField), '01.01.1900');
    await page.close();
  });

  test('only the first nine characters are read', async () => {
    const page = await fresh();
    await setCode(page, '319081235xyz');
    await (await control(page, 'button', 'Go')).click();
    await untilFilled(page, kSexField);
    assert.equal(await fieldValue(page, kSexField), 'Мужской');
    await page.close();
  });
});

describe('keyboard', () => {
  test('Tab and Shift+Tab go through Go, X, the code, the date and the sex', async () => {
    const page = await fresh();
    const order = ['Дата рождения:', 'Пол:', 'Go', 'X', 'Идентификационный код:'];
    for (const name of order) {
      await page.keyboard.press('Tab');
      assert.equal(await focusedName(page), name);
    }
    for (const name of ['X', 'Go', 'Пол:', 'Дата рождения:',
                        'Идентификационный код:']) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focusedName(page), name);
    }
    await page.close();
  });

  test('the arrows move between the two buttons and stay in the field', async () => {
    const page = await fresh();
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focusedName(page), 'Идентификационный код:');
    await (await control(page, 'button', 'Go')).focus();
    for (const [key, name] of [['ArrowRight', 'X'], ['ArrowDown', 'Go'],
                               ['ArrowUp', 'X'], ['ArrowLeft', 'Go']]) {
      await page.keyboard.press(key);
      assert.equal(await focusedName(page), name, key);
    }
    await page.close();
  });

  test('Enter on X, Esc and a click on X end the program with 0', async () => {
    for (const how of ['enter-on-x', 'escape', 'click']) {
      const page = await fresh();
      const x = await control(page, 'button', 'X');
      if (how === 'enter-on-x') {
        await x.focus();
        await page.keyboard.press('Enter');
      } else if (how === 'escape') {
        await page.keyboard.press('Escape');
      } else {
        await x.click();
      }
      assert.equal(await exitCode(page), 0, how);
      assert.equal(await page.$('[role=dialog]'), null, how);
      if (how === 'escape') await screenshot(page, 'ended', '.zv-ended');
      await page.close();
    }
  });

  test('Enter on Go decodes', async () => {
    const page = await fresh();
    await (await control(page, 'button', 'Go')).focus();
    await page.keyboard.press('Enter');
    await untilFilled(page, kSexField);
    assert.equal(await fieldValue(page, kSexField), 'Мужской');
    await page.close();
  });
});

describe('credits panel', () => {
  test('a click opens the home page once, a double click twice; labels do nothing', async () => {
    const page = await fresh();
    const panel = await page.waitForSelector(
        '::-p-aria([name="Zelvora 1.0 (c) 2026, https://zelvora.example/, hello@zelvora.example"])');
    await panel.click();
    await until(page, () => window.openedTabs.length === 1);
    await panel.click({count: 2});
    await until(page, () => window.openedTabs.length === 3);
    assert.deepEqual(await page.evaluate(() => window.openedTabs),
                     Array(3).fill('https://zelvora.example/'));
    assert.equal(await focusedName(page), 'Идентификационный код:');
    const label = await page.$('::-p-text(Пол:)');
    await label.click();
    assert.equal(await focusedName(page), 'Идентификационный код:');
    assert.equal(await page.evaluate(() => window.openedTabs.length), 3);
    await page.close();
  });
});

describe('the input field', () => {
  const paste = async (page, text) => {
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
  };
  const selectAll = async (page) => {
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
  };

  test('takes ten digits and refuses more; a paste keeps what fits from its start', async () => {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.origin,
                                      ['clipboard-read', 'clipboard-write',
                                       'clipboard-sanitized-write']);
    const page = await fresh();
    // The full field refuses typing: the sample stays as it was.
    await page.keyboard.type('20000000');
    assert.equal(await fieldValue(page, kCodeField), kSample);
    await selectAll(page);
    await page.keyboard.type('20000000109');
    assert.equal(await fieldValue(page, kCodeField), '2000000010');
    const cases = [
      ['3190812358', '3190812358'],      // fits exactly
      ['Код: 3190812358', null],         // overflows: its start, in order
      ['12\u000034', '12'],              // a NUL ends the text
      ['319081235812345', '3190812358'], // shares its start with the old text
    ];
    for (const [text, expected] of cases) {
      await selectAll(page);
      await paste(page, text);
      const value = await fieldValue(page, kCodeField);
      if (expected !== null) {
        assert.equal(value, expected, JSON.stringify(text));
      } else {
        assert.ok(value.length > 0 && value.length < text.length &&
                  text.startsWith(value), `${value} from ${text}`);
      }
    }
    // Pasted at the end of a full field: nothing fits, nothing changes.
    await page.keyboard.press('End');
    await paste(page, '5');
    assert.equal(await fieldValue(page, kCodeField), '3190812358');
    await page.close();
  });

  test('the outputs are read-only but take the focus', async () => {
    const page = await fresh();
    await (await control(page, 'button', 'Go')).click();
    await untilFilled(page, kSexField);
    await (await control(page, ...kDateField)).focus();
    await page.keyboard.type('99');
    assert.equal(await fieldValue(page, kDateField), '12.05.1987');
    await page.close();
  });
});

describe('failure report', () => {
  test('an unreadable code: the one report over the open dialog, then exit code 1', async () => {
    const page = await fresh();
    await setCode(page, 'abc');
    await (await control(page, 'button', 'Go')).click();
    const box = await control(page, 'alertdialog', 'Application Error');
    assert.equal(await box.evaluate((b) => b.querySelector('p').textContent),
                 kFailureText);
    assert.equal((await box.$$('button')).length, 1);
    assert.equal(await page.evaluate(() => document.querySelector('[role=dialog]') !== null),
                 true, 'the dialog stays open behind the box');
    assert.equal(await focusedName(page), 'OK');
    await screenshot(page, 'failure', '[role=dialog]', '[role=alertdialog]');
    // The dialog behind the box takes no input.
    await page.mouse.click(5, 5);
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), 'OK');
    await (await control(page, 'button', 'OK')).click();
    assert.equal(await exitCode(page), 1);
    assert.equal(await page.$('[role=alertdialog]'), null);
    await page.close();
  });

  test('eight characters: the date is written before the report', async () => {
    const page = await fresh();
    await setCode(page, '31908123');
    const date = await control(page, ...kDateField);
    const sex = await control(page, ...kSexField);
    await page.keyboard.press('Enter');
    await control(page, 'alertdialog', 'Application Error');
    assert.equal(await date.evaluate((e) => e.value), '12.05.1987');
    assert.equal(await sex.evaluate((e) => e.value), '');
    await page.keyboard.press('Enter');
    assert.equal(await exitCode(page), 1);
    await page.close();
  });

  test('after the end the page starts the program again', async () => {
    const page = await fresh();
    await page.keyboard.press('Escape');
    await exitCode(page);
    await (await control(page, 'button', 'Запустить снова')).click();
    await dialogReady(page);
    assert.equal(await fieldValue(page, kCodeField), kSample);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
