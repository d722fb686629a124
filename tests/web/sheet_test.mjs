// Workbooks in the list part: an .xlsx, an .ods and an .xls opened (in the
// page's three languages) and an .xlsm dropped, their rows shown and the
// workbook downloaded as the real zelvora-cli --sheet writes it, compared
// entry by entry; bad workbooks said in the page's
// language with Download disabled; the reader's loading said at once and
// its failure too, and a run that ends the worker taking no workbook after
// it with it; a file's name shown as it is; a 100,000-row workbook checked
// in the reader's worker, and a workbook opened while it runs; the reader
// kept by the service worker for offline use, only as this build has it;
// and axe-core's checks with a workbook's results shown.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync,
        writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {ageToday, control, dialogReady, downloadFile, kSiteDir, launch,
        openFile, openPage, requireParts, serve, tableRows, todayIso, until,
        untilEnabled} from './harness.mjs';

const kCli = process.env.ZELVORA_CLI ||
    path.join(kSiteDir, '..', 'linux', 'zelvora-cli');
requireParts(kCli, path.join(kSiteDir, 'zelvora-sheet.js'));
const kFixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname),
                               '../workbook/fixtures');
const kXlsx = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
const kOds = 'application/vnd.oasis.opendocument.spreadsheet';
const kDownload = 'Download workbook';

// The Staff sheet of every staff fixture, as zelvora-cli judges it: code,
// status keyword, sex and birthday (for the age).
const kStaffRows = [
  ['1759013776', 'valid', 'male', '1948-02-28'],
  ['3190812358', 'valid', 'male', '1987-05-12'],
  ['0759424000', 'valid', 'female', '1920-10-16'],
  ['759424000', 'nine-digits', '', ''],
  ['1759013777', 'check-digit', 'male', '1948-02-28'],
  ['АБ123456', 'passport', '', ''],
  ['', 'empty', '', ''],
  ['3190812358', 'valid', 'male', '1987-05-12'],
  ['', 'empty', '', ''],
];

let server;
let browser;
let work;
before(async () => {
  work = mkdtempSync(path.join(os.tmpdir(), 'zelvora-sheet-'));
  server = await serve();
  browser = await launch({language: 'en-US', height: 900});
});
after(async () => {
  await browser.close();
  await server.stop();
  rmSync(work, {recursive: true, force: true});
});

// A page of its own browser context, so that no service worker of another
// test answers it (unless `worker`).
async function isolated(prepare = async () => {}, {worker = false} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (!worker) await page.setBypassServiceWorker(true);
  await prepare(page);
  return {page, close: () => context.close()};
}

// The reader's worker script as built, to which a test adds its own end.
const builtWorker = () =>
  readFileSync(path.join(kSiteDir, 'zelvora-sheet-worker.js'), 'utf8');

// A page whose reader's worker is `source`, its dialog up.
async function withWorker(source) {
  const opened = await isolated(async (p) => {
    await p.setRequestInterception(true);
    p.on('request', (r) => (r.url().endsWith('/zelvora-sheet-worker.js') ?
        r.respond({status: 200, contentType: 'text/javascript', body: source}) :
        r.continue()));
  });
  await opened.page.goto(server.origin + '/');
  await dialogReady(opened.page);
  return opened;
}

const finished = (page, name = kDownload) => untilEnabled(page, name);

const shownMessages = (page) => until(page, () => {
  const shown = [...document.querySelectorAll('.zv-list-messages p')];
  return shown.length > 0 && shown.map((p) => p.textContent);
});

// Whether the button named `name` is disabled.
const disabled = async (page, name = kDownload) =>
  (await control(page, 'button', name)).evaluate((b) => b.disabled);

// What zelvora-cli --sheet writes today for `file`.
function cliWorkbook(file, name) {
  const out = path.join(work, name);
  try {
    execFileSync(kCli, ['--sheet', file, '--output', out, '--on', todayIso()],
                 {stdio: ['ignore', 'ignore', 'pipe']});
  } catch (failure) {
    if (failure.status !== 1) throw failure;  // 1: some code is not valid
  }
  return out;
}

// Each zip entry of each file: its name, a digest of its content and one
// of its compressed bytes as they stand in the file (python3's zipfile).
function zipEntries(...files) {
  const script = `
import hashlib, json, struct, sys, zipfile
result = []
for name in sys.argv[1:]:
    entries = []
    with zipfile.ZipFile(name) as z, open(name, 'rb') as f:
        for i in z.infolist():
            f.seek(i.header_offset + 26)
            length, extra = struct.unpack('<HH', f.read(4))
            f.seek(i.header_offset + 30 + length + extra)
            raw = f.read(i.compress_size)
            entries.append([i.filename, hashlib.sha256(z.read(i)).hexdigest(),
                            hashlib.sha256(raw).hexdigest()])
    result.append(entries)
print(json.dumps(result))
`;
  return JSON.parse(execFileSync('python3', ['-c', script, ...files]));
}

// The download against zelvora-cli's workbook: the same entries in the same
// order with the same contents, and every entry that neither changed from
// the input (when the input is a zip) with its compressed bytes kept.
function assertSameWorkbook(downloaded, written, input) {
  const [got, want, original] = zipEntries(downloaded, written,
                                           ...(input ? [input] : []));
  assert.deepEqual(got.map((e) => e[0]), want.map((e) => e[0]),
                   'the entries and their order');
  for (const [i, [name, content]] of got.entries()) {
    assert.equal(content, want[i][1], `the content of ${name}`);
  }
  if (!original) return;
  const before = new Map(original.map((e) => [e[0], e]));
  const untouched = got.filter(([name, content]) =>
      before.has(name) && before.get(name)[1] === content);
  assert.ok(untouched.length >= got.length - 2,
            `untouched: ${untouched.map((e) => e[0]).join(' ')}`);
  for (const [name, , raw] of untouched) {
    assert.equal(raw, before.get(name)[2], `the compressed bytes of ${name}`);
  }
}

// The list part's names and texts in each language.
const kPages = {
  'en-US': {
    open: 'Open a file', download: kDownload, male: 'male', valid: 'Valid code.',
    source: (file) => `File “${file}”, sheet “Staff”, codes in column B “РНОКПП”`,
    xls: 'An .xls workbook comes back as .xlsx (its values, without formatting or formulas).',
  },
  'uk-UA': {
    open: 'Відкрити файл', download: 'Завантажити книгу', male: 'чоловіча',
    valid: 'Код правильний.',
    source: (file) => `Файл «${file}», аркуш «Staff», коди в стовпчику B «РНОКПП»`,
    xls: 'Робоча книга .xls повертається як .xlsx (її значення, без форматування та формул).',
  },
  'ru-RU': {
    open: 'Открыть файл', download: 'Скачать книгу', male: 'мужской',
    valid: 'Код верный.',
    source: (file) => `Файл «${file}», лист «Staff», коды в столбце B «РНОКПП»`,
    xls: 'Рабочая книга .xls возвращается как .xlsx (её значения, без форматирования и формул).',
  },
};

// Keeps the media type of each download in window.blobTypes.
const recordBlobTypes = (page) => page.evaluate(() => {
  window.blobTypes = [];
  const make = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    window.blobTypes.push(blob.type);
    return make.call(URL, blob);
  };
});

describe('round trips', () => {
  for (const [fixture, language, saved, type] of [
    ['staff-openpyxl.xlsx', 'en-US', 'staff-openpyxl.xlsx', kXlsx],
    ['staff-libreoffice.ods', 'ru-RU', 'staff-libreoffice.ods', kOds],
    ['staff-libreoffice.xls', 'uk-UA', 'staff-libreoffice.xlsx', kXlsx],
    ['staff-libreoffice.xls', 'en-US', 'staff-libreoffice.xlsx', kXlsx],
  ]) {
    test(`${fixture} in ${language}: the rows shown, the workbook as zelvora-cli writes it`, async () => {
      const texts = kPages[language];
      const source = path.join(kFixtures, fixture);
      const own = await launch({language, height: 900});
      try {
        const page = await openPage(own, server.origin);
        await recordBlobTypes(page);
        const started = Date.now();
        await openFile(page, source, texts.open);
        await finished(page, texts.download);
        console.log(`${fixture}: from opening to the results ${Date.now() - started} ms`);

        const rows = await tableRows(page);
        const titles = await page.evaluate(() =>
            [...document.querySelectorAll('tbody tr[aria-rowindex]')]
                .map((r) => r.cells[1].title));
        assert.deepEqual(rows.map((r, i) => [r[0], titles[i], r[4]]),
                         kStaffRows.map(([code, status, , birth]) =>
                             [code, status, birth && ageToday(birth)]));
        assert.equal(rows[0][1], texts.valid);
        assert.match(rows[0][2], /\b1948\b/);
        assert.equal(rows[0][3], texts.male);
        assert.equal(await page.$eval('.zv-list-file', (e) => e.textContent),
                     texts.source(fixture));
        const messages = await page.$$eval('.zv-list-messages p',
                                           (ps) => ps.map((p) => p.textContent));
        assert.deepEqual(messages, fixture.endsWith('.xls') ? [texts.xls] : []);

        const directory = path.join(work, language + '-' + fixture);
        const file = await downloadFile(page, directory, texts.download);
        assert.equal(file.name, saved);
        assert.deepEqual(await page.evaluate(() => window.blobTypes), [type]);
        assertSameWorkbook(path.join(directory, file.name),
                           cliWorkbook(source, `cli-${language}-${saved}`),
                           fixture.endsWith('.xls') ? null : source);
        assert.deepEqual(page.errors, []);
        await page.close();
      } finally {
        await own.close();
      }
    });
  }
});

test('a workbook dropped on the list part: an .xlsm comes back as .xlsm', async () => {
  const source = path.join(work, 'staff.xlsm');
  writeFileSync(source, readFileSync(path.join(kFixtures, 'staff-openpyxl.xlsx')));
  const page = await openPage(browser, server.origin);
  await recordBlobTypes(page);
  // A real drop of the file, where the text box is.
  const box = await (await page.waitForSelector('#zv-list textarea'))
      .evaluate((e) => {
        e.scrollIntoView();
        const r = e.getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
      });
  const session = await page.createCDPSession();
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await session.send('Input.dispatchDragEvent', {
      type, ...box, data: {items: [], files: [source], dragOperationsMask: 1}});
  }
  await finished(page);
  const directory = path.join(work, 'dropped');
  const file = await downloadFile(page, directory, kDownload);
  assert.equal(file.name, 'staff.xlsm');
  // (A Blob keeps its media type in lower case.)
  assert.deepEqual(await page.evaluate(() => window.blobTypes),
                   ['application/vnd.ms-excel.sheet.macroenabled.12']);
  assertSameWorkbook(path.join(directory, file.name),
                     cliWorkbook(source, 'cli-staff.xlsm'), source);
  await page.close();
});

test('a file name is shown as it is, with no placeholder or pattern of its own read', async () => {
  const name = 'staff $& $\' {sheet}.xlsx';
  const source = path.join(work, name);
  writeFileSync(source, readFileSync(path.join(kFixtures, 'staff-openpyxl.xlsx')));
  const page = await openPage(browser, server.origin);
  await openFile(page, source);
  await finished(page);
  assert.equal(await page.$eval('.zv-list-file', (e) => e.textContent),
               kPages['en-US'].source(name));
  await page.close();
});

describe('failures', () => {
  // An encrypted OOXML package, as office programs write one protected by a
  // password: a compound file naming the stream EncryptedPackage.
  const protectedBook = Buffer.concat([
    Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]),
    Buffer.alloc(504), Buffer.from('EncryptedPackage', 'utf16le'),
    Buffer.alloc(512)]);
  const staff = readFileSync(path.join(kFixtures, 'staff-openpyxl.xlsx'));

  test('a bad workbook is said in the page\'s language, and Download stays disabled', async () => {
    const uk = await launch({language: 'uk-UA', height: 900});
    try {
      const page = await openPage(uk, server.origin);
      const notes = path.join(work, 'notes.zip');
      execFileSync('python3', ['-c', `import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr('readme.txt', 'hi')`,
                               notes]);
      for (const [name, bytes, said] of [
        ['truncated.xlsx', staff.subarray(0, staff.length >> 1),
         /^Робочу книгу пошкоджено/],
        ['protected.xlsx', protectedBook, /^Робочу книгу захищено паролем/],
        ['notes.xlsx', readFileSync(notes), /^Цей файл не є робочою книгою/],
      ]) {
        // A good workbook first, so that Download was enabled before.
        await openFile(page, path.join(kFixtures, 'staff-openpyxl.xlsx'),
                       'Відкрити файл');
        await finished(page, 'Завантажити книгу');
        const source = path.join(work, name);
        writeFileSync(source, bytes);
        await openFile(page, source, 'Відкрити файл');
        const [message] = await shownMessages(page);
        assert.match(message, said, name);
        assert.equal(await disabled(page, 'Завантажити книгу'), true, name);
        assert.equal(await page.$eval('tbody', (b) => b.children.length), 0);
      }
      await page.close();
    } finally {
      await uk.close();
    }
  });

  test('the reader is said to be loading at once, and a blocked one is said', async () => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    let blocking = true;
    const {page, close} = await isolated(async (p) => {
      await p.setRequestInterception(true);
      p.on('request', (request) => {
        if (blocking && request.url().endsWith('/zelvora-sheet.wasm')) {
          held.then(() => request.abort('blockedbyclient'));
        } else {
          request.continue();
        }
      });
    });
    await page.goto(server.origin + '/');
    await dialogReady(page);
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.ods'));
    assert.equal(await until(page, () =>
        document.querySelector('.zv-list-status').textContent),
                 'Loading the workbook reader…');
    release();
    assert.deepEqual(await shownMessages(page),
                     ['The workbook reader could not be loaded. Reload the page and try again.']);
    assert.equal(await disabled(page, 'Download CSV'), true);
    // The next workbook tries again.
    blocking = false;
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.ods'));
    await finished(page);
    assert.equal((await tableRows(page)).length, kStaffRows.length);
    await close();
  });

  test('a workbook whose run ends the reader\'s worker takes none opened after it with it', async () => {
    // The worker as built, but running an .xls until the test says (what
    // comes meanwhile waits, as behind a long run), and then answering it
    // as a run that failed.
    const worker = builtWorker() + `
const zvRun = self.onmessage;
const zvTest = new BroadcastChannel('zv-test');
let zvRunning = null;
const zvBehind = [];
self.onmessage = (event) => {
  if (zvRunning) return zvBehind.push(event);
  if (new Uint8Array(event.data.bytes)[0] !== 0xd0) return zvRun(event);
  zvRunning = event;
  zvTest.onmessage = () => {
    self.postMessage({id: zvRunning.data.id, failed: true});
    zvRunning = null;
    zvBehind.splice(0).forEach(zvRun);
  };
  zvTest.postMessage('held');
};`;
    const {page, close} = await withWorker(worker);
    await page.evaluate(() => {
      window.zvTest = new BroadcastChannel('zv-test');
      window.zvTest.onmessage = () => { window.zvHeld = true; };
    });
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.xls'));
    await until(page, () => window.zvHeld);
    // The .ods is with the client once the page says it is at work on it.
    await page.$eval('.zv-list-status', (e) => { e.textContent = ''; });
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.ods'));
    await until(page, () =>
        document.querySelector('.zv-list-status').textContent !== '');
    await page.evaluate(() => window.zvTest.postMessage('fail'));
    await finished(page);
    assert.equal((await tableRows(page)).length, kStaffRows.length);
    assert.equal(await page.$eval('.zv-list-messages', (e) => e.textContent), '');
    await close();
  });

  test('a workbook the reader stops on is said so, and the next one is read', async () => {
    // The worker as built, whose run throws on an .xls, as a module out of
    // memory does.
    const worker = builtWorker() + `
const zvRealAnswer = zvAnswer;
zvAnswer = (m, id, bytes, ...rest) => {
  if (new Uint8Array(bytes)[0] === 0xd0) throw new RangeError('out of memory');
  return zvRealAnswer(m, id, bytes, ...rest);
};`;
    const {page, close} = await withWorker(worker);
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.xls'));
    assert.deepEqual(await shownMessages(page), [
      'The workbook reader stopped on this workbook (it may be too large for ' +
      'the page’s memory): the workbook is not read.']);
    assert.equal(await disabled(page, 'Download CSV'), true);
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.ods'));
    await finished(page);
    assert.equal((await tableRows(page)).length, kStaffRows.length);
    await close();
  });

  // The module's script, its worker's, and the page's side of it.
  for (const file of ['zelvora-sheet.js', 'zelvora-sheet-worker.js',
                      'zelvora-sheet-page.js']) {
    for (const [name, answer] of [
      ['missing', (r) => r.respond({status: 404})],
      ['broken', (r) => r.respond({status: 200, contentType: 'text/javascript',
                                    body: 'const = ;'})],
    ]) {
      test(`${file} ${name}: the page says so`, async () => {
        const {page, close} = await isolated(async (p) => {
          await p.setRequestInterception(true);
          p.on('request', (r) => (r.url().endsWith('/' + file) ?
              answer(r) : r.continue()));
        });
        await page.goto(server.origin + '/');
        await dialogReady(page);
        await openFile(page, path.join(kFixtures, 'staff-openpyxl.xlsx'));
        assert.match((await shownMessages(page))[0],
                     /^The workbook reader could not be loaded/);
        assert.equal(await disabled(page, 'Download CSV'), true);
        await close();
      });
    }
  }
});

// The Staff sheet of the xlsx fixture with `rows` codes from zelvora-cli
// --generate under its header, written with Python's zipfile.
function largeWorkbook(rows) {
  const out = path.join(work, `large-${rows}.xlsx`);
  const codes = execFileSync(kCli, ['--generate', String(rows), '--seed', '7'],
                             {maxBuffer: 1 << 26});
  execFileSync('python3', ['-c', `
import sys, zipfile
source, out = sys.argv[1:]
codes = sys.stdin.read().split()
head = ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c>'
        '<c r="B1" t="inlineStr"><is><t>РНОКПП</t></is></c></row>')
body = ''.join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>N%d</t></is></c>'
               '<c r="B%d" t="inlineStr"><is><t>%s</t></is></c></row>'
               % (r, r, r, r, code) for r, code in enumerate(codes, start=2))
with zipfile.ZipFile(source) as z, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as w:
    for i in z.infolist():
        data = z.read(i.filename)
        if i.filename == "xl/worksheets/sheet2.xml":
            data = (head + body + '</sheetData></worksheet>').encode()
        w.writestr(i, data)
`, path.join(kFixtures, 'staff-openpyxl.xlsx'), out], {input: codes});
  return out;
}

describe('a large workbook, checked in the reader\'s worker', () => {
  const kRows = 100000;
  let large;
  before(() => { large = largeWorkbook(kRows); });
  // The run takes seconds of the worker's time.
  const done = (page, total) => page.waitForFunction((n, count) => {
    const button = [...document.querySelectorAll('button')]
        .find((b) => b.textContent === n);
    return button && !button.disabled &&
        document.querySelector('table').getAttribute('aria-rowcount') ===
            String(count + 1);
  }, {timeout: 120000}, kDownload, total);

  test('its results arrive, as zelvora-cli writes them, with the module off the page', async () => {
    const page = await openPage(browser, server.origin);
    await openFile(page, large);
    await done(page, kRows);
    const directory = path.join(work, 'large');
    const file = await downloadFile(page, directory, kDownload);
    assertSameWorkbook(path.join(directory, file.name),
                       cliWorkbook(large, 'cli-large.xlsx'), large);
    // The module ran in its worker: the page never loaded it.
    assert.equal(await page.evaluate(() => typeof ZelvoraSheetModule),
                 'undefined');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a workbook opened while one runs is checked after it, and its results stay', async () => {
    const page = await openPage(browser, server.origin);
    await openFile(page, large);
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.ods'));
    // The worker answers in turn: once the second is shown, the first's
    // answer has come and been left aside.
    await done(page, kStaffRows.length);
    assert.equal((await tableRows(page))[0][0], kStaffRows[0][0]);
    const file = await downloadFile(page, path.join(work, 'second'),
                                    kDownload);
    assert.equal(file.name, 'staff-libreoffice.ods');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

test('after one use the reader comes from the service worker, offline', async () => {
  const own = await serve();
  let stopped = false;
  const {page, close} = await isolated(async () => {}, {worker: true});
  try {
    await page.goto(own.origin + '/');
    await dialogReady(page);
    await until(page, () => navigator.serviceWorker.controller !== null);
    const kept = () => page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('zelvora-')));
      return (await cache.keys()).map((r) => new URL(r.url).pathname)
          .filter((p) => p.startsWith('/zelvora-sheet')).sort();
    });
    assert.deepEqual(await kept(), [], 'not kept before it is used');
    await openFile(page, path.join(kFixtures, 'staff-openpyxl.xlsx'));
    await finished(page);
    await until(page, () => caches.keys().then(async (names) => {
      const cache = await caches.open(names[0]);
      return (await cache.keys()).length > 0 &&
          (await Promise.all(['zelvora-sheet.wasm', 'zelvora-sheet.js',
                              'zelvora-sheet-worker.js',
                              'zelvora-sheet-page.js']
              .map((f) => cache.match(f)))).every((kept) => kept);
    }));
    assert.deepEqual(await kept(), [
      '/zelvora-sheet-page.js', '/zelvora-sheet-worker.js',
      '/zelvora-sheet.js', '/zelvora-sheet.wasm']);

    await own.stop();
    stopped = true;
    await page.setOfflineMode(true);
    await page.reload({waitUntil: 'load'});
    await dialogReady(page);
    await openFile(page, path.join(kFixtures, 'staff-libreoffice.ods'));
    await finished(page);
    assert.equal((await tableRows(page)).length, kStaffRows.length);
  } finally {
    await close();
    if (!stopped) await own.stop();
  }
});

test('the service worker keeps only its own build\'s workbook files', async () => {
  // A site whose server has the next build's zelvora-sheet-page.js by the
  // time the reader is first used.
  const site = path.join(work, 'site');
  cpSync(kSiteDir, site, {recursive: true});
  const own = await serve(site);
  const {page, close} = await isolated(async () => {}, {worker: true});
  try {
    await page.goto(own.origin + '/');
    await dialogReady(page);
    await until(page, () => navigator.serviceWorker.controller !== null);
    appendFileSync(path.join(site, 'zelvora-sheet-page.js'), '\n// next\n');
    await openFile(page, path.join(kFixtures, 'staff-openpyxl.xlsx'));
    await finished(page);
    const kept = (files) => page.evaluate(async (names) => {
      const cache = await caches.open((await caches.keys())[0]);
      return Promise.all(names.map(async (f) => !!(await cache.match(f))));
    }, files);
    await until(page, () => caches.keys().then(async (names) => {
      const cache = await caches.open(names[0]);
      return (await Promise.all(['zelvora-sheet.wasm', 'zelvora-sheet.js',
                                 'zelvora-sheet-worker.js']
          .map((f) => cache.match(f)))).every((k) => k);
    }));
    assert.deepEqual(await kept(['zelvora-sheet-page.js']), [false]);
  } finally {
    await close();
    await own.stop();
  }
});

test('axe-core: no violations with a workbook\'s results shown', async () => {
  const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core'),
                           'utf8');
  const {page, close} = await isolated((p) => p.setBypassCSP(true));
  await page.goto(server.origin + '/');
  await dialogReady(page);
  await openFile(page, path.join(kFixtures, 'staff-libreoffice.xls'));
  await finished(page);
  await page.evaluate(axe);
  const result = await page.evaluate(() => window.axe.run(document));
  assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.help}`), []);
  await close();
});
