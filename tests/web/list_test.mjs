// The list part: a pasted column and a dropped CSV table with CP1251 and
// UTF-8 fields, shown as text and downloaded byte for byte as the real
// zelvora-cli writes the same input.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync,
        writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {kSiteDir, launch, openPage, requireParts, screenshot, serve,
        until} from './harness.mjs';

requireParts();

const kCli = process.env.ZELVORA_CLI ||
    path.join(kSiteDir, '..', 'linux', 'zelvora-cli');
const kMarkup = '<img src=x onerror="window.pwned=1">';

let server;
let browser;
let work;
before(async () => {
  if (!existsSync(kCli)) {
    console.error(`missing: ${kCli}`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
  }
  work = mkdtempSync(path.join(os.tmpdir(), 'zelvora-list-'));
  server = await serve();
  browser = await launch({language: 'en-US', height: 900});
});
after(async () => {
  await browser.close();
  await server.stop();
  rmSync(work, {recursive: true, force: true});
});

// Today, yyyy-mm-dd, as the page and zelvora-cli --on take it.
function todayIso() {
  const today = new Date();
  return [today.getFullYear(), today.getMonth() + 1, today.getDate()]
      .map((n, i) => String(n).padStart(i === 0 ? 4 : 2, '0')).join('-');
}

// The age in whole years today of someone born on `birth` (yyyy-mm-dd), as
// the age column should show it; the birthdays here are no 29 February.
function ageToday(birth) {
  const today = todayIso();
  const years = Number(today.slice(0, 4)) - Number(birth.slice(0, 4));
  return String(today.slice(5) < birth.slice(5) ? years - 1 : years);
}

// What zelvora-cli writes today for `args` over `input`.
function cliOutput(args, input) {
  const on = todayIso();
  try {
    return execFileSync(kCli, [...args, '--on', on],
                        {input, maxBuffer: 256 * 1024 * 1024});
  } catch (failure) {
    return failure.stdout;  // exit status 1: some code is not valid
  }
}

async function download(page, name) {
  const directory = path.join(work, name);
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: directory});
  await (await page.waitForSelector('::-p-aria([name="Download CSV"][role="button"])'))
      .click();
  const deadline = Date.now() + 10000;
  for (;;) {
    const files = existsSync(directory) ?
        readdirSync(directory).filter((f) => !f.endsWith('.crdownload')) : [];
    if (files.length > 0) {
      return {name: files[0], bytes: readFileSync(path.join(directory, files[0]))};
    }
    assert.ok(Date.now() < deadline, 'no download');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const tableRows = (page) => page.evaluate(() =>
    [...document.querySelectorAll('tbody tr[aria-rowindex]')]
        .map((r) => [...r.cells].map((c) => c.textContent)));

const finished = (page) => until(page, () => {
  const button = [...document.querySelectorAll('button')]
      .find((b) => b.textContent === 'Download CSV');
  return button && !button.disabled;
});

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
  assert.deepEqual(rows.map((r) => r[1]),
                   ['valid', 'check-digit', 'nine-digits', 'passport', 'empty',
                    'not-digits', 'valid']);
  assert.deepEqual(rows[0], ['3190812358', 'valid', '1987-05-12', 'male',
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
  const source = path.join(work, 'people.csv');
  writeFileSync(source, table);
  const page = await openPage(browser, server.origin);
  const [chooser] = await Promise.all([
    page.waitForFileChooser({timeout: 10000}),
    (await page.waitForSelector('::-p-aria([name="Open a CSV file"][role="button"])'))
        .click(),
  ]);
  await chooser.accept([source]);
  await finished(page);
  const rows = await tableRows(page);
  assert.deepEqual(rows, [
    ['3190812358', 'valid', '1987-05-12', 'male', ageToday('1987-05-12')],
    ['0000100020', 'check-digit', '1900-01-01', 'female',
     ageToday('1900-01-01')],
    [kMarkup.replace(/"/g, ''), 'not-digits', '', '', ''],
  ]);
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
  assert.match(summary, /\b45000\b.*\b44994\b/);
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
