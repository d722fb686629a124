// The web page's workbook module against the native zelvora-cli, in one
// run: a 10,000-row workbook written by openpyxl (as bench/workbook writes
// its own) checked by zelvora-sheet.wasm in headless Chromium and by
// zelvora-cli --sheet - --output - on this machine, the best of several
// runs each, with the module's size as the page fetches it; then the page
// as a clerk meets it, a 100,000-row workbook opened in the list part: the
// time from the choice of the file to its results, and the longest task of
// the page's main thread meanwhile (goal: none over 200 ms), for the first
// workbook (which loads the reader too) and the best of the next ones.
// Usage: sheet_bench.mjs SITE_DIR ZELVORA_CLI [ROWS] [PAGE_ROWS]
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {control, launch, openPage,
        serve} from '../../tests/web/harness.mjs';

const kRuns = 5;
const kOn = '2026-06-15';
const kLongestTaskGoalMs = 200;
const [siteArg, cli, rowsArg, pageRowsArg] = process.argv.slice(2);
const site = path.resolve(siteArg);
const rows = Number(rowsArg || 10000);
const pageRows = Number(pageRowsArg || 100000);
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
// The page's workbook, in the shape Excel writes, without openpyxl's time.
const bigBook = path.join(work, 'big.xlsx');
execFileSync('/usr/bin/python3', ['-c', `
import sys
sys.path.insert(0, sys.argv[1])
from workbook_bench import write_big
write_big(sys.argv[2], sys.argv[3], int(sys.argv[4]))
`, path.join(here, '..', 'workbook'), bigBook, cli, String(pageRows)]);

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
const pageMs = [];
const longestMs = [];
try {
  const page = await browser.newPage();
  await page.goto(server.origin + '/', {waitUntil: 'load'});
  await page.addScriptTag({url: '/zelvora-sheet.js'});
  ({moduleMs, moduleBytes} = await page.evaluate(async (base64, on, runs) => {
    const m = await ZelvoraSheetModule({
      page: {localeFact: (name) => window.zelvoraPage.localeFact(name)},
    });
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    // The module's script carries the page's reading of a run
    // (run_result.js), with its way of putting a text into memory.
    const text = (s) => zvCString(m, s);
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
  await page.close();

  // The list part, as a user opens a file; every long task is noted.
  const tab = await openPage(browser, server.origin);
  // Chromium's long task entries miss the first workbook's task (seen: a
  // main thread held for 2 s with no entry), so the page's longest hold is
  // also taken from a timer that runs as often as the page lets it: the
  // longest wait between its turns.
  await tab.evaluate(() => {
    window.tasks = [];
    window.taskObserver = new PerformanceObserver((list) => {
      window.tasks.push(...list.getEntries());
    });
    window.taskObserver.observe({type: 'longtask'});
    window.longestGap = 0;
    let last = performance.now();
    const beat = () => {
      const now = performance.now();
      window.longestGap = Math.max(window.longestGap, now - last);
      last = now;
      setTimeout(beat, 0);
    };
    beat();
  });
  for (let i = 0; i < kRuns; ++i) {
    await tab.evaluate(() => {
      document.querySelector('.zv-list-status').textContent = '';
      window.longestGap = 0;
    });
    const [chooser] = await Promise.all([
      tab.waitForFileChooser(),
      (await control(tab, 'button', 'Відкрити файл')).click(),
    ]);
    await tab.evaluate(() => { window.openedAt = performance.now(); });
    await chooser.accept([bigBook]);
    await tab.waitForFunction((total) => {
      const done = [...document.querySelectorAll('button')]
          .find((b) => b.textContent === 'Завантажити книгу');
      return done && !done.disabled && document.querySelector(
          '.zv-list-status').textContent.includes(total);
    }, {timeout: 120000}, String(pageRows));
    pageMs.push(await tab.evaluate(() => performance.now() - window.openedAt));
    // A last frame, and the tasks that the observer has yet to report.
    await tab.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => setTimeout(resolve, 0))));
    longestMs.push(await tab.evaluate(() => {
      window.tasks.push(...window.taskObserver.takeRecords());
      const longest = Math.max(window.longestGap, ...window.tasks
          .filter((t) => t.startTime + t.duration >= window.openedAt)
          .map((t) => t.duration));
      window.tasks = [];
      return longest;
    }));
  }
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
const [firstMs, ...laterMs] = pageMs;
const longest = Math.max(...longestMs);
console.log(`${pageRows}-row xlsx opened in the page's list part: results ` +
            `in ${firstMs.toFixed(0)} ms the first time (with the reader's ` +
            `load), ${best(laterMs).toFixed(0)} ms at best after; the page's ` +
            `longest task ${longest.toFixed(0)} ms (first ` +
            `${longestMs[0].toFixed(0)}, later at most ` +
            `${Math.max(...longestMs.slice(1)).toFixed(0)}; goal <= ` +
            `${kLongestTaskGoalMs} ms: ` +
            `${longest <= kLongestTaskGoalMs ? 'met' : 'missed'})`);
