// The web page's speed, against baselines measured in the same headless
// Chromium run:
// - from navigation to the dialog shown with the focus in its input field,
//   against static HTML pages with no script: the same form alone (the
//   dialog's own elements as the page builds them, the field autofocused),
//   and the whole first screen the page shows (its heading and the same
//   form), which is the page's content at that moment as static markup;
//   medians of 21 loads each, taken in turns, and the page's own marked steps
//   on the way, so that a slow start shows where its time goes; the same
//   repeat visit through the page's service worker, beside the one from the
//   HTTP cache;
// - a cold load on an emulated slow line (150 ms, 1.6 Mbit/s), the page
//   against the static form: the first text painted and the dialog ready;
// - 100,000 codes pasted through the real clipboard, verified and shown in
//   the list part, and the longest task of the page meanwhile.
// Usage: page_bench.mjs SITE_DIR
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {control, launch, openPage, serve, until} from '../../tests/web/harness.mjs';

const kLoads = 21;
const kListCodes = 100000;
const kStartupGoal = 1.5;
const kListGoalMs = 1000;
const kLongestTaskGoalMs = 200;
const kSlowLoads = 5;
// The slow line: latency in ms, throughput in bytes per second.
const kSlowLine = {offline: false, latency: 150,
                   downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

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
  const screen = await first.evaluate(() => {
    const copy = document.getElementById('zv-screen').cloneNode(true);
    copy.querySelector('input').setAttribute('autofocus', '');
    copy.querySelector('input').setAttribute('value', '3190812358');
    copy.querySelector('[role=dialog]').style.visibility = 'visible';
    return copy.outerHTML;
  });
  await first.close();
  const staticPage = (body) =>
    '<!DOCTYPE html><html lang="uk"><head><meta charset="utf-8">' +
    '<title>Zelvora</title><link rel="stylesheet" href="zelvora.css">' +
    '</head><body><main>' + body + '</main></body></html>';
  writeFileSync(path.join(work, 'static.html'),
                staticPage('<section class="zv-desktop">' + form + '</section>'));
  writeFileSync(path.join(work, 'static-screen.html'), staticPage(screen));

  // One untimed load of each first, so that both are timed with their files
  // in the browser's cache (the form's page has not been loaded before).
  const times = {page: [], static: [], screen: []};
  const steps = {};  // the page's own marks, by step
  for (let i = -1; i < kLoads; ++i) {
    for (const [kind, file] of [['page', '/'], ['static', '/static.html'],
                                ['screen', '/static-screen.html']]) {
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
  const screenMs = median(times.screen);
  const ratio = pageMs / staticMs;
  const screenRatio = pageMs / screenMs;
  console.log(`start-up, navigation to the dialog with the focus in its field ` +
              `(median of ${kLoads}): page ${pageMs.toFixed(1)} ms; static first ` +
              `screen ${screenMs.toFixed(1)} ms, ratio ${screenRatio.toFixed(2)} ` +
              `(goal <= ${kStartupGoal}: ${screenRatio <= kStartupGoal ? 'met' : 'missed'}); ` +
              `static form alone ${staticMs.toFixed(1)} ms, ratio ${ratio.toFixed(2)}`);
  console.log('  the page\'s steps (median ms from navigation): ' +
              Object.entries(steps).map(([step, at]) => `${step} ${median(at).toFixed(1)}`)
                  .join(', ') + `, focus in the field ${pageMs.toFixed(1)}`);

  // The repeat visit through the service worker: once installed, it
  // answers every file from its cache.
  const installer = await browser.newPage();
  await installer.goto(server.origin + '/', {waitUntil: 'load'});
  await until(installer, () => navigator.serviceWorker.ready.then(() => true));
  await installer.close();
  const workerTimes = [];
  for (let i = -1; i < kLoads; ++i) {
    const tab = await browser.newPage();
    await tab.evaluateOnNewDocument(watchReady);
    await tab.goto(server.origin + '/', {waitUntil: 'load'});
    const readyAt = await until(tab, () => window.readyAt);
    const controlled = await tab.evaluate(() => navigator.serviceWorker.controller !== null);
    if (!controlled) throw new Error('the service worker does not answer');
    if (i >= 0) workerTimes.push(readyAt);
    await tab.close();
  }
  const workerMs = median(workerTimes);
  console.log(`start-up, repeat visit through the service worker (median of ` +
              `${kLoads}): ${workerMs.toFixed(1)} ms, ratio to the static first ` +
              `screen ${(workerMs / screenMs).toFixed(2)}, to the static form ` +
              `alone ${(workerMs / staticMs).toFixed(2)} (from the HTTP cache: ` +
              `${pageMs.toFixed(1)} ms)`);

  // Cold loads on a slow line, in browser contexts of their own (empty
  // caches, no service worker).
  const slow = {page: {text: [], ready: []}, static: {text: [], ready: []}};
  for (let i = 0; i < kSlowLoads; ++i) {
    for (const [kind, file] of [['page', '/'], ['static', '/static.html']]) {
      const context = await browser.createBrowserContext();
      const tab = await context.newPage();
      const session = await tab.createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', kSlowLine);
      await tab.evaluateOnNewDocument(watchReady);
      await tab.goto(server.origin + file, {waitUntil: 'load', timeout: 60000});
      slow[kind].ready.push(await until(tab, () => window.readyAt));
      slow[kind].text.push(await until(tab, () => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        return paint && paint.startTime;
      }));
      await context.close();
    }
  }
  const slowFigures = (kind) => `first text ${median(slow[kind].text).toFixed(0)} ms, ` +
      `dialog ready ${median(slow[kind].ready).toFixed(0)} ms`;
  console.log(`cold load on a slow line (150 ms, 1.6 Mbit/s; median of ${kSlowLoads}): ` +
              `page ${slowFigures('page')}; static form ${slowFigures('static')}; ` +
              `ratio of the first text ${(median(slow.page.text) /
                                          median(slow.static.text)).toFixed(2)}, ` +
              `of the dialog ${(median(slow.page.ready) /
                                median(slow.static.ready)).toFixed(2)}`);

  await browser.defaultBrowserContext().overridePermissions(
      server.origin, ['clipboard-read', 'clipboard-write',
                      'clipboard-sanitized-write']);
  const page = await openPage(browser, server.origin);
  const codes = [];
  for (let i = 0; i < kListCodes; ++i) {
    codes.push(String(1000000000 + i * 86413).slice(-10));
  }
  // Pasted as a user pastes: the text on the clipboard, Ctrl+V in the box;
  // every long task of the page is noted meanwhile.
  await page.waitForSelector('#zv-list textarea');
  await page.evaluate((text) => navigator.clipboard.writeText(text),
                      codes.join('\n') + '\n');
  await page.focus('#zv-list textarea');
  await page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) {
        window.longestTask = Math.max(window.longestTask, task.duration);
      }
    }).observe({type: 'longtask'});
    window.listStart = performance.now();
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
  await until(page, () => {
    const done = [...document.querySelectorAll('button')]
        .find((b) => b.textContent === 'Завантажити CSV');
    return done && !done.disabled;
  });
  const listMs = await page.evaluate(() => performance.now() - window.listStart);
  // A last frame, so that the observer has reported every task.
  await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => setTimeout(resolve, 0))));
  const longestMs = await page.evaluate(() => window.longestTask);
  const shown = await page.evaluate(() =>
      document.querySelector('.zv-list-status').textContent);
  console.log(`list part: ${kListCodes} pasted codes verified and shown in ` +
              `${listMs.toFixed(0)} ms (${shown}; goal < ${kListGoalMs} ms: ` +
              `${listMs < kListGoalMs ? 'met' : 'missed'}); its longest task ` +
              `${longestMs.toFixed(0)} ms (goal <= ${kLongestTaskGoalMs} ms: ` +
              `${longestMs <= kLongestTaskGoalMs ? 'met' : 'missed'}; ` +
              `0 when no task took over 50 ms)`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, {recursive: true, force: true});
}
