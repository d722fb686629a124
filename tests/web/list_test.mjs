// The list part: a pasted column and a dropped CSV table with CP1251 and
// UTF-8 fields, shown as text in the page's language (zelvora-cli's own
// sentences, the dialog's dates) and downloaded byte for byte as the real
// zelvora-cli writes the same input; its failures said, each keeping the
// download back; a list part whose script cannot be loaded; a paste of
// 100,000 lines through the real clipboard.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {ageToday, control, dialogReady, downloadFile, kCodeField, kDateField,
        kSiteDir, launch, openFile, openPage, requireParts, screenshot, serve,
        setCode, tableRows, todayIso, until, untilEnabled,
        untilFilled} from './harness.mjs';

const kCli = process.env.ZELVORA_CLI ||
    path.join(kSiteDir, '..', 'linux', 'zelvora-cli');
requireParts(kCli);
const kMarkup = '<img src=x onerror="window.pwned=1">';

let server;
let browser;
let work;
before(async () => {
  work = mkdtempSync(path.join(os.tmpdir(), 'zelvora-list-'));
  server = await serve();
  browser = await launch({language: 'en-US', height: 900});
});
after(async () => {
  await browser.close();
  await server.stop();
  rmSync(work, {recursive: true, force: true});
});

// What zelvora-cli writes today for `args` over `input`.
function cliOutput(args, input, locale = 'C.UTF-8') {
  const on = todayIso();
  const env = Object.assign({}, process.env, {LC_ALL: locale, LANG: locale});
  try {
    return execFileSync(kCli, [...args, '--on', on],
                        {input, env, maxBuffer: 256 * 1024 * 1024});
  } catch (failure) {
    return failure.stdout;  // exit status 1: some code is not valid
  }
}

const download = (page, name) =>
    downloadFile(page, path.join(work, name), 'Download CSV');

const finished = (page, name = 'Download CSV') => untilEnabled(page, name);

// Opens `bytes` as the file `name` through the list part's file chooser.
async function openBytes(page, name, bytes) {
  const source = path.join(work, name);
  writeFileSync(source, bytes);
  await openFile(page, source);
}

const statusTitles = (page) => page.evaluate(() =>
    [...document.querySelectorAll('tbody tr[aria-rowindex]')]
        .map((r) => r.cells[1].title));

// The date the dialog shows for `code`.
async function dialogDate(page, code) {
  await setCode(page, code);
  await (await control(page, 'button', 'Go')).click();
  return untilFilled(page, kDateField);
}

test('a pasted column: verdicts as text, the download as zelvora-cli --format csv', async () => {
  const page = await openPage(browser, server.origin);
  const lines = ['3190812358', '3190812359', '319081235', 'АБ123456',
                 '', kMarkup, '31908 12358'];
  const text = lines.join('\n') + '\n';
  const field = await page.waitForSelector(
      '::-p-aria([name="Codes, one per line"][role="textbox"])');
  await field.evaluate((e, t) => { e.value = t; }, text);
  await (await page.waitForSelector('::-p-aria([name="Check"][role="button"])')).click();
  await finished(page);
  const rows = await tableRows(page);
  assert.deepEqual(await statusTitles(page),
                   ['valid', 'check-digit', 'nine-digits', 'passport', 'empty',
                    'not-digits', 'valid']);
  assert.deepEqual(rows[0], ['3190812358', 'Valid code.',
                             await dialogDate(page, '3190812358'), 'male',
                             ageToday('1987-05-12')]);
  assert.equal(rows[5][0], kMarkup, 'the markup shows as its text');
  assert.equal(await page.evaluate(() => document.querySelectorAll('tbody img').length), 0);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  const file = await download(page, 'pasted');
  assert.equal(file.name, 'codes.zelvora.csv');
  assert.ok(file.bytes.equals(cliOutput(['--format', 'csv'], text)));
  await page.evaluate(() => document.getElementById('zv-list').scrollIntoView());
  await screenshot(page, 'list', '#zv-list .zv-list-actions', '#zv-list table');
  await page.close();
});

test('a CSV table with CP1251 and UTF-8 fields comes back with every byte kept', async () => {
  const cp1251 = Buffer.from([0xb2, 0xe2, 0xe0, 0xed]);  // "Іван" in CP1251
  const table = Buffer.concat([
    Buffer.from('name;city;id\r\n'),
    cp1251, Buffer.from(';Київ;3190812358\r\n'),
    Buffer.from('"Ольга; ""Оля""";Львів;="0000100020"\r\n'),
    Buffer.from(`"${kMarkup.replace(/"/g, '""')}";x;${kMarkup.replace(/"/g, '')}\r\n`),
  ]);
  const page = await openPage(browser, server.origin);
  await openBytes(page, 'people.csv', table);
  await finished(page);
  const rows = await tableRows(page);
  assert.deepEqual(rows.map((r) => [r[0], r[3], r[4]]), [
    ['3190812358', 'male', ageToday('1987-05-12')],
    ['0000100020', 'female', ageToday('1900-01-01')],
    [kMarkup.replace(/"/g, ''), '', ''],
  ]);
  assert.deepEqual(await statusTitles(page),
                   ['valid', 'check-digit', 'not-digits']);
  assert.equal(rows[1][2], await dialogDate(page, '0000100020'));
  assert.equal(await page.$eval('.zv-list-file', (e) => e.textContent),
               'File “people.csv”, codes in column 3 “id”');
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  const file = await download(page, 'table');
  assert.equal(file.name, 'people.zelvora.csv');
  assert.ok(file.bytes.equals(cliOutput(['--csv'], table)),
            file.bytes.toString('latin1'));
  assert.ok(file.bytes.includes(cp1251), 'the CP1251 name is unchanged');
  await page.close();
});

test('a paste of several runs of the program comes back as one run writes it', async () => {
  // The page runs the program on 20,000 lines at a time: this paste takes
  // three runs, with codes that are not valid on both sides of each seam.
  const codes = execFileSync(kCli, ['--generate', '45000', '--seed', '9'],
                             {maxBuffer: 16 * 1024 * 1024})
      .toString().trim().split('\n');
  for (const at of [0, 19999, 20000, 39999, 40000, 44999]) codes[at] = '12345';
  const text = codes.join('\n');  // no last line end
  const page = await openPage(browser, server.origin);
  const field = await page.waitForSelector(
      '::-p-aria([name="Codes, one per line"][role="textbox"])');
  await field.evaluate((e, t) => { e.value = t; }, text);
  await (await page.waitForSelector('::-p-aria([name="Check"][role="button"])')).click();
  await finished(page);
  const summary = await page.evaluate(
      () => document.querySelector('#zv-list [role=status]').textContent);
  assert.match(summary, /\b45,?000\b.*\b44,?994\b/);
  const file = await download(page, 'long');
  const wanted = cliOutput(['--format', 'csv'], text);
  let at = 0;
  while (at < wanted.length && file.bytes[at] === wanted[at]) ++at;
  assert.ok(file.bytes.equals(wanted),
            `the download differs from one run of zelvora-cli at byte ${at}: ` +
            `${JSON.stringify(file.bytes.subarray(at - 40, at + 40).toString())} ` +
            `for ${JSON.stringify(wanted.subarray(at - 40, at + 40).toString())}`);
  await page.close();
});

// Each language's page shows what zelvora-cli's text format says in it.
for (const [language, locale, check, download] of [
  ['uk-UA', 'uk_UA.UTF-8', 'Перевірити', 'Завантажити CSV'],
  ['ru-RU', 'ru_RU.UTF-8', 'Проверить', 'Скачать CSV'],
  ['en-US', 'en_US.UTF-8', 'Check', 'Download CSV'],
]) {
  test(`the list in ${language}: zelvora-cli's sentences and sexes`, async () => {
    const own = await launch({language, height: 900});
    try {
      const page = await openPage(own, server.origin);
      const codes = ['3190812358', '3190812359', '319081235', '2345678901', ''];
      const field = await page.waitForSelector('.zv-list textarea');
      await field.evaluate((e, t) => { e.value = t; }, codes.join('\n') + '\n');
      await (await control(page, 'button', check)).click();
      await finished(page, download);
      const rows = await tableRows(page);
      const text = cliOutput(codes.slice(0, 4), '', locale).toString();
      for (const [i, line] of text.trimEnd().split('\n').entries()) {
        assert.ok(line.endsWith(rows[i][1]), `${line} ends with ${rows[i][1]}`);
        if (rows[i][3]) assert.ok(line.includes(' ' + rows[i][3] + ' '), line);
      }
      assert.equal(rows[0][2], await dialogDate(page, codes[0]));
      assert.equal(await page.$eval('html', (e) => e.lang), language.slice(0, 2));
      await page.close();
    } finally {
      await own.close();
    }
  });
}

// The header named beside the table is its first record's cell, whole
// when its quotes hold a line break, and when the table is that one line.
test('the code column\'s header is named whole', async () => {
  const page = await openPage(browser, server.origin);
  const cases = [
    ['broken.csv', 'name;"Код\nДРФО"\r\nIvan;3190812358\r\n', '2 “Код ДРФО”'],
    ['alone.csv', 'name;Код ДРФО', '2 “Код ДРФО”'],
  ];
  for (const [name, bytes, column] of cases) {
    await openBytes(page, name, bytes);
    assert.equal(await until(page, (n) => {
      const file = document.querySelector('.zv-list-file');
      return file && file.textContent.includes(n) && file.textContent;
    }, name), `File “${name}”, codes in column ${column}`, name);
  }
  await page.close();
});

// Each failure is said next to the list, and the download stays disabled.
test('every failure is said, and Download stays disabled after it', async () => {
  const page = await openPage(browser, server.origin);
  const cases = [
    ['no-codes.csv', 'a;b\n1;2\n', /^No column of codes found/],
    ['open-quote.csv', 'id\n3190812358\n"3190812359\n3190812358\n',
     /^The quote opened on line 3 is never closed/],
    ['empty.csv', '', /^Nothing to check/],
    [null, '', /^Nothing to check/],  // Check with nothing pasted
  ];
  for (const [name, bytes, said] of cases) {
    // A good run first, so that the button was enabled before.
    const field = await page.waitForSelector('.zv-list textarea');
    await field.evaluate((e) => { e.value = '3190812358\n'; });
    await (await control(page, 'button', 'Check')).click();
    await finished(page);
    if (name === null) {
      await field.evaluate((e) => { e.value = ''; });
      await (await control(page, 'button', 'Check')).click();
    } else {
      await openBytes(page, name, bytes);
    }
    const message = await until(page, () => {
      const shown = document.querySelector('.zv-list-messages p');
      return shown && shown.textContent;
    });
    assert.match(message, said, name);
    assert.equal(await page.evaluate(() => [...document.querySelectorAll('button')]
        .find((b) => b.textContent === 'Download CSV').disabled), true, name);
  }
  await page.close();
});

// The list part's script comes after the dialog: when it is blocked, or
// broken, the list part says so in the page's language, and the dialog
// works all the same.
test('a list part whose script is blocked or broken says so, and the dialog works', async () => {
  for (const fault of ['blocked', 'broken']) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (!request.url().endsWith('/zelvora-list.js')) {
          request.continue();
        } else if (fault === 'blocked') {
          request.abort('blockedbyclient');
        } else {
          request.respond({contentType: 'text/javascript',
                           body: 'throw new Error("damaged");'});
        }
      });
      await page.goto(server.origin + '/');
      await dialogReady(page);
      assert.equal(await until(page, () => {
        const said = document.querySelector('#zv-list [role=alert]');
        return said && !said.closest('[hidden]') && said.textContent;
      }), 'The list of codes could not be loaded (zelvora-list.js is blocked, ' +
          'missing or damaged). The dialog works; reload the page to try again.',
                   fault);
      assert.equal(await page.$('#zv-list textarea'), null, fault);
      await setCode(page, '3190812358');
      await (await control(page, 'button', 'Go')).click();
      await untilFilled(page, kDateField);
    } finally {
      await context.close();
    }
  }
});

test('100,000 lines through the real clipboard go to the checker, not the text box', async () => {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(server.origin,
                                    ['clipboard-read', 'clipboard-write',
                                     'clipboard-sanitized-write']);
  const page = await openPage(browser, server.origin);
  const codes = [];
  for (let i = 0; i < 100000; ++i) {
    codes.push(String(1000000000 + i * 86413).slice(-10));
  }
  const text = codes.join('\n') + '\n';
  const field = await page.waitForSelector('.zv-list textarea');
  await field.focus();
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.evaluate(() => {  // every text the status line shows
    window.statusTexts = [];
    const status = document.querySelector('.zv-list-status');
    new MutationObserver(() => window.statusTexts.push(status.textContent))
        .observe(status, {childList: true, characterData: true, subtree: true});
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
  await until(page, () => /^Codes: 100,?000/.test(
      document.querySelector('.zv-list-status').textContent));
  assert.equal(await field.evaluate((e) => e.value), '');
  const progress = await page.evaluate(() => window.statusTexts);
  assert.ok(progress.some((t) => /^Checked 10,000 of 100,000$/.test(t)),
            'the progress shown: ' + progress.join(' | '));
  assert.match(await field.evaluate((e) => e.placeholder), /100,000/);
  await finished(page);
  const file = await download(page, 'clipboard');
  const want = cliOutput(['--format', 'csv'], text);
  assert.equal(file.bytes.length, want.length);
  assert.ok(file.bytes.equals(want));
  await page.close();
});
