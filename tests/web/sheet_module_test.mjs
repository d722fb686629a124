// The workbook module (zelvora-sheet.js and .wasm) in headless Chromium
// against the real zelvora-cli --sheet: for each workbook, good or bad, the
// same exit status and standard error, and the same workbook written back,
// byte for byte; and the rows and the column found, as the page gets them.
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {kSiteDir, launch, requireParts, serve} from './harness.mjs';

const kHere = path.dirname(new URL(import.meta.url).pathname);
const kFixtures = path.join(kHere, '..', 'workbook', 'fixtures');
const kCli = process.env.ZELVORA_CLI ||
    path.join(kSiteDir, '..', 'linux', 'zelvora-cli');
requireParts(kCli, path.join(kSiteDir, 'zelvora-sheet.js'));
// A fixed reference day, for the ages in both runs.
const kDay = [2026, 6, 15];

let server;
let browser;
let work;
before(async () => {
  work = mkdtempSync(path.join(os.tmpdir(), 'zelvora-sheet-'));
  server = await serve();
  browser = await launch({language: 'en-US'});
});
after(async () => {
  await browser?.close();
  await server?.stop();
  if (work) rmSync(work, {recursive: true, force: true});
});

function fixture(name) {
  return readFileSync(path.join(kFixtures, name));
}

// A copy of the xlsx fixture whose sheet declares a document type, made
// with Python's zipfile (the test's only zip writer).
function withDoctype() {
  const out = path.join(work, 'doctype.xlsx');
  execFileSync('python3', ['-c', `
import re, sys, zipfile
source, out = sys.argv[1:]
with zipfile.ZipFile(source) as z, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as w:
    for i in z.infolist():
        data = z.read(i.filename)
        if i.filename == "xl/worksheets/sheet2.xml":
            data = b'<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "x">]>' + re.sub(rb"^<\\?xml[^>]*\\?>", b"", data)
        w.writestr(i.filename, data)
`, path.join(kFixtures, 'staff-openpyxl.xlsx'), out]);
  return readFileSync(out);
}

// An OLE2 compound file holding an encrypted package, as office programs
// write a password-protected workbook.
function protectedWorkbook() {
  return Buffer.concat([
    Buffer.from('d0cf11e0a1b11ae1', 'hex'), Buffer.alloc(504),
    Buffer.from('EncryptedPackage', 'utf16le'), Buffer.alloc(512)]);
}

// The zip with the modification times of its entries taken out, in the
// local headers and the central directory: an entry the run writes anew
// carries the second it was written at, which two runs need not share.
function withoutTimes(zip) {
  const bytes = Buffer.from(zip);
  const end = bytes.lastIndexOf(Buffer.from('PK\x05\x06', 'latin1'));
  if (end < 0) return bytes;
  let at = bytes.readUInt32LE(end + 16);
  for (let n = bytes.readUInt16LE(end + 10); n > 0; --n) {
    assert.equal(bytes.readUInt32LE(at), 0x02014b50, 'central directory');
    bytes.fill(0, at + 12, at + 16);
    bytes.fill(0, bytes.readUInt32LE(at + 42) + 10,
               bytes.readUInt32LE(at + 42) + 14);
    at += 46 + bytes.readUInt16LE(at + 28) + bytes.readUInt16LE(at + 30) +
        bytes.readUInt16LE(at + 32);
  }
  return bytes;
}

function cliRun(input, sheetName) {
  const args = ['--sheet', '-', '--output', '-', '--on',
                kDay.map((n) => String(n).padStart(2, '0')).join('-')];
  if (sheetName) args.push('--sheet-name', sheetName);
  const run = spawnSync(kCli, args, {
    input, maxBuffer: 1 << 28,
    env: Object.assign({}, process.env, {LC_ALL: 'C.UTF-8', LANG: 'C.UTF-8',
                                         LANGUAGE: ''}),
  });
  return {status: run.status, output: run.stdout,
          errors: run.stderr.toString('utf8')};
}

// The module's run in the page, as the list part makes it.
async function moduleRun(page, input, sheetName) {
  const result = await page.evaluate(async (base64, day, sheet) => {
    const m = window.zvSheet;
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    // The module's script carries the page's reading of a run
    // (run_result.js), with its way of putting a text into memory.
    const text = (s) => zvCString(m, s);
    const input = m._malloc(Math.max(bytes.length, 1));
    m.HEAPU8.set(bytes, input);
    const language = text('en');
    const name = text(sheet);
    const block = m._zv_check_sheet(input, bytes.length, ...day, language,
                                    name);
    [input, language, name].forEach((p) => m._free(p));
    const head = new Uint32Array(m.HEAPU8.buffer, block, 5);
    const pieces = [];
    let at = block + 20;
    for (let i = 1; i < 5; ++i) {
      pieces.push(m.HEAPU8.slice(at, at + head[i]));
      at += head[i];
    }
    const status = head[0];
    m._free(block);
    const decode = (b) => new TextDecoder().decode(b);
    let binary = '';
    for (const byte of pieces[0]) binary += String.fromCharCode(byte);
    return {status, output: btoa(binary), errors: decode(pieces[1]),
            rows: decode(pieces[2]), column: decode(pieces[3])};
  }, input.toString('base64'), kDay, sheetName || '');
  result.output = Buffer.from(result.output, 'base64');
  return result;
}

test('the module writes what zelvora-cli --sheet writes', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.origin + '/', {waitUntil: 'load'});
  await page.addScriptTag({url: '/zelvora-sheet.js'});
  await page.evaluate(async () => {
    window.zvSheet = await ZelvoraSheetModule({
      page: {localeFact: (name) => window.zelvoraPage.localeFact(name)},
    });
  });

  const staff = fixture('staff-openpyxl.xlsx');
  // [name, input, sheet name, what the column found says (or null)]
  const cases = [
    ['xlsx', staff, '', /^\d+\t[^\t]*\t\S/],
    ['xlsx by sheet name', fixture('staff-libreoffice.xlsx'), 'Staff', null],
    ['ods', fixture('staff-libreoffice.ods'), '', /^\d+\t[^\t]*\t\S/],
    ['xls', fixture('staff-libreoffice.xls'), '', /^\d+\t[^\t]*\t\S/],
    ['rich xlsx', fixture('rich-libreoffice.xlsx'), '', /^\d+\t/],
    ['damaged zip', staff.subarray(0, staff.length >> 1), '', null],
    ['document type', withDoctype(), '', null],
    ['password-protected', protectedWorkbook(), '', null],
    ['not a workbook', Buffer.from('name,code\nAnn,1759013776\n'), '', null],
    ['no such sheet', staff, 'Nope', null],
  ];
  for (const [name, input, sheet, column] of cases) {
    const want = cliRun(input, sheet);
    const got = await moduleRun(page, input, sheet);
    assert.equal(got.status, want.status, `${name}: exit status`);
    assert.equal(got.errors, want.errors, `${name}: messages`);
    assert.ok(withoutTimes(got.output).equals(withoutTimes(want.output)),
              `${name}: workbook (${got.output.length} bytes against ` +
              `${want.output.length})`);
    if (want.status === 2) {
      assert.equal(got.rows, '', `${name}: rows of a refused workbook`);
      assert.equal(want.output.length, 0, `${name}: CLI output`);
    } else {
      // One line a row of codes, each with its five fields.
      const rows = got.rows.split('\n');
      assert.equal(rows.pop(), '', `${name}: rows end with a line break`);
      assert.ok(rows.length > 0 && rows.every((r) => r.split('\t').length === 5),
                `${name}: rows ${JSON.stringify(got.rows)}`);
      if (column) assert.match(got.column, column, `${name}: column`);
    }
  }
  assert.deepEqual(errors, []);
  await page.close();
});
