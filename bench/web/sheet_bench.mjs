// The web page's workbook module against the native zelvora-cli, in one
// run: a 10,000-row workbook written by openpyxl (as bench/workbook writes
// its own) checked by zelvora-sheet.wasm in headless Chromium and by
// zelvora-cli --sheet - --output - on this machine, the best of several
// runs each, with the module's size as the page fetches it.
// Usage: sheet_bench.mjs SITE_DIR ZELVORA_CLI [ROWS]
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, serve} from '../../tests/web/harness.mjs';

const kRuns = 5;
const kOn = '2026-06-15';
const [siteArg, cli, rowsArg] = process.argv.slice(2);
const site = path.resolve(siteArg);
const rows = Number(rowsArg || 10000);
const here = path.dirname(new URL(import.meta.url).pathname);

const work = mkdtempSync(path.join(os.tmpdir(), 'zelvora-sheet-bench-'));
const book = path.join(work, 'staff.xlsx');
execFileSync('/usr/bin/python3', ['-c', `
import sys
sys.path.insert(0, sys.argv[1])
from workbook_bench import write_openpyxl
write_openpyxl(sys.argv[2], sys.argv[3], int(sys.argv[4]))
`, path.join(here, '..', 'workbook'), book, cli, String(rows)]);
const input = readFileSync(book);

const best = (values) => Math.min(...values);

// The native program, reading and writing pipes as the module does memory.
const nativeMs = [];
let nativeOutput;
for (let i = 0; i < kRuns; ++i) {
  const start = process.hrtime.bigint();
  const run = spawnSync(cli, ['--sheet', '-', '--output', '-', '--on', kOn],
                        {input, maxBuffer: 1 << 28});
  nativeMs.push(Number(process.hrtime.bigint() - start) / 1e6);
  assert.ok(run.status === 0 || run.status === 1, run.stderr.toString());
  nativeOutput = run.stdout;
}

const server = await serve(site);
const browser = await launch({language: 'uk-UA'});
let moduleMs;
let moduleBytes;
try {
  const page = await browser.newPage();
  await page.goto(server.origin + '/', {waitUntil: 'load'});
  await page.addScriptTag({url: '/zelvora-sheet.js'});
  ({moduleMs, moduleBytes} = await page.evaluate(async (base64, on, runs) => {
    const m = await ZelvoraSheetModule({
      page: {localeFact: (name) => window.zelvoraPage.localeFact(name)},
    });
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const text = (s) => {
      const encoded = new TextEncoder().encode(s + '\0');
      const at = m._malloc(encoded.length);
      m.HEAPU8.set(encoded, at);
      return at;
    };
    const language = text('uk');
    const sheet = text('');
    const day = on.split('-').map(Number);
    const times = [];
    let size = 0;
    for (let i = 0; i < runs; ++i) {
      const start = performance.now();
      const input = m._malloc(bytes.length);
      m.HEAPU8.set(bytes, input);
      const block = m._zv_check_sheet(input, bytes.length, ...day, language,
                                      sheet);
      m._free(input);
      times.push(performance.now() - start);
      size = new Uint32Array(m.HEAPU8.buffer, block, 5)[1];
      m._free(block);
    }
    return {moduleMs: times, moduleBytes: size};
  }, input.toString('base64'), kOn, kRuns));
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, {recursive: true, force: true});
}
assert.equal(moduleBytes, nativeOutput.length, 'the two workbooks differ');

const gzipped = ['zelvora-sheet.wasm', 'zelvora-sheet.js']
    .map((name) => gzipSync(readFileSync(path.join(site, name)), {level: 9})
        .length);
console.log(`workbook module, gzip -9: ${gzipped[0] + gzipped[1]} bytes ` +
            `(wasm ${gzipped[0]}, js ${gzipped[1]})`);
console.log(`${rows}-row xlsx (${input.length} bytes), best of ${kRuns}: ` +
            `module ${best(moduleMs).toFixed(1)} ms, native zelvora-cli ` +
            `${best(nativeMs).toFixed(1)} ms (with its start), ` +
            `${(best(moduleMs) / best(nativeMs)).toFixed(2)} times`);
