// The web page's speed, against baselines measured in the same headless
// Chromium run:
// - from navigation to the dialog shown with the focus in its input field,
//   against a static HTML page with the same form and no script (the
//   dialog's own elements as the page builds them, the field autofocused);
//   medians of 21 loads each, taken in turns, and the page's own marked steps
//   on the way, so that a slow start shows where its time goes;
// - 100,000 pasted codes verified and shown in the list part.
// Usage: page_bench.mjs SITE_DIR
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {control, launch, openPage, serve, until} from '../../tests/web/harness.mjs';

const kLoads = 21;
const kListCodes = 100000;
const kStartupGoal = 1.5;
const kListGoalMs = 1000;

const site = path.resolve(process.argv[2]);
const work = mkdtempSync(path.join(os.tmpdir(), 'zelvora-bench-'));
cpSync(site, work, {recursive: true});

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// Installed before every document: the time (from navigation start) at
// which a visible dialog first has the focus in its input field.
function watchReady() {
  const check = () => {
    const dialog = document.querySelector('[role=dialog]');
    const focus = document.activeElement;
    if (dialog && getComputedStyle(dialog).visibility === 'visible' &&
        focus && focus.tagName === 'INPUT') {
      window.readyAt = performance.now();
      return;
    }
    requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}

let server = await serve(work);
const browser = await launch({language: 'uk-UA'});
try {
  // The baseline: the form the page builds, as static markup.
  const first = await openPage(browser, server.origin);
  const form = await first.evaluate(() => {
    const dialog = document.querySelector('[role=dialog]').cloneNode(true);
    dialog.querySelector('input').setAttribute('autofocus', '');
    dialog.querySelector('input').setAttribute('value', '3190812358');
    return dialog.outerHTML;
  });
  await first.close();
  writeFileSync(path.join(work, 'static.html'),
                '<!DOCTYPE html><html lang="uk"><head><meta charset="utf-8">' +
                '<title>Zelvora</title><link rel="stylesheet" href="zelvora.css">' +
                '</head><body><main><section class="zv-desktop">' + form +
                '</section></main></body></html>');

  // One untimed load of each first, so that both are timed with their files
  // in the browser's cache (the form's page has not been loaded before).
  const times = {page: [], static: []};
  const steps = {};  // the page's own marks, by step
  for (let i = -1; i < kLoads; ++i) {
    for (const [kind, file] of [['page', '/'], ['static', '/static.html']]) {
      const tab = await browser.newPage();
      await tab.setBypassServiceWorker(true);
      await tab.evaluateOnNewDocument(watchReady);
      await tab.goto(server.origin + file, {waitUntil: 'load'});
      const readyAt = await until(tab, () => window.readyAt);
      if (i >= 0) {
        times[kind].push(readyAt);
        const marks = await tab.evaluate(() => performance.getEntriesByType('mark')
            .filter((m) => m.name.startsWith('zelvora '))
            .map((m) => [m.name.slice('zelvora '.length), m.startTime]));
        const seen = new Set();
        for (const [step, at] of marks) {
          if (seen.has(step)) continue;  // the list part's module comes later
          seen.add(step);
          (steps[step] ||= []).push(at);
        }
      }
      await tab.close();
    }
  }
  const pageMs = median(times.page);
  const staticMs = median(times.static);
  const ratio = pageMs / staticMs;
  console.log(`start-up, navigation to the dialog with the focus in its field ` +
              `(median of ${kLoads}): page ${pageMs.toFixed(1)} ms, static form ` +
              `${staticMs.toFixed(1)} ms, ratio ${ratio.toFixed(2)} ` +
              `(goal <= ${kStartupGoal}: ${ratio <= kStartupGoal ? 'met' : 'missed'})`);
  console.log('  the page\'s steps (median ms from navigation): ' +
              Object.entries(steps).map(([step, at]) => `${step} ${median(at).toFixed(1)}`)
                  .join(', ') + `, focus in the field ${pageMs.toFixed(1)}`);

  const page = await openPage(browser, server.origin);
  const codes = [];
  for (let i = 0; i < kListCodes; ++i) {
    codes.push(String(1000000000 + i * 86413).slice(-10));
  }
  // Found before the text is in: a large text area slows the queries of the
  // accessibility tree.
  const check = await control(page, 'button', 'Перевірити');
  await page.evaluate((text) => {
    document.querySelector('textarea').value = text;
  }, codes.join('\n') + '\n');
  await page.evaluate(() => { window.listStart = performance.now(); });
  await check.click();
  await until(page, () => {
    const done = [...document.querySelectorAll('button')]
        .find((b) => b.textContent === 'Завантажити CSV');
    return done && !done.disabled;
  });
  const listMs = await page.evaluate(() => performance.now() - window.listStart);
  const shown = await page.evaluate(() =>
      document.querySelector('.zv-list-status').textContent);
  console.log(`list part: ${kListCodes} pasted codes verified and shown in ` +
              `${listMs.toFixed(0)} ms (${shown}; goal < ${kListGoalMs} ms: ` +
              `${listMs < kListGoalMs ? 'met' : 'missed'})`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, {recursive: true, force: true});
}
