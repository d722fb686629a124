// What the page asks of the network: only its own files, whatever the user
// does (every request the browser makes, the service worker's included, is
// recorded); the Content-Security-Policy that keeps it so; the size of all
// it loads; and the page again with its server gone, from the service
// worker.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {gzipSync} from 'node:zlib';

import {control, dialogReady, fieldValue, kDateField, kSiteDir, launch,
        openPage, requireParts, serve, until, untilFilled} from './harness.mjs';

requireParts();

const kMaxLoadedBytes = 96 * 1024;

// Every request of every page and worker of `browser`, by URL.
async function recordRequests(browser) {
  const urls = [];
  const watch = async (target) => {
    if (!['page', 'service_worker', 'worker', 'other'].includes(target.type())) return;
    // The browser's own interface (the omnibox popup and such), which
    // some puppeteer versions list among the targets, is not the page.
    if (target.url().startsWith('chrome://')) return;
    const session = await target.createCDPSession().catch(() => null);
    if (!session) return;
    session.on('Network.requestWillBeSent', (e) => urls.push(e.request.url));
    await session.send('Network.enable').catch(() => {});
    await session.send('Runtime.runIfWaitingForDebugger').catch(() => {});
  };
  browser.on('targetcreated', watch);
  await Promise.all(browser.targets().map(watch));
  return urls;
}

test('only the page\'s own files, its CSP, its size, and offline after the first visit', async () => {
  const server = await serve();
  const browser = await launch({language: 'uk-UA'});
  let serverGone = false;
  try {
    const urls = await recordRequests(browser);
    const page = await openPage(browser, server.origin);
    // Everything a user can do: decode, the credits (a stand-in for the
    // new tab), the list part.
    await (await control(page, 'button', 'Go')).click();
    await untilFilled(page, kDateField);
    await (await page.waitForSelector('[role=dialog] .zv-panel')).click();
    await until(page, () => window.openedTabs.length === 1);
    const list = await control(page, 'textbox', 'Коди, по одному в рядку');
    await list.evaluate((e) => { e.value = '3190812358\n'; });
    await (await control(page, 'button', 'Перевірити')).click();
    await until(page, () => document.querySelector('tbody tr[aria-rowindex]'));
    await until(page, () => navigator.serviceWorker.controller !== null ||
                            navigator.serviceWorker.ready.then(() => true));

    // An injected script is refused by the page's policy.
    const refused = await page.evaluate(() => new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation',
                                (e) => resolve(e.violatedDirective), {once: true});
      const script = document.createElement('script');
      script.textContent = 'window.injected = 1;';
      document.body.append(script);
    }));
    assert.match(refused, /^script-src/);
    assert.equal(await page.evaluate(() => window.injected), undefined);

    const foreign = urls.filter((u) => !u.startsWith(server.origin + '/') &&
                                       !u.startsWith('blob:' + server.origin + '/'));
    assert.deepEqual(foreign, [], 'requests outside the page\'s origin');

    // Everything loaded, compressed with gzip: the requests seen, and the
    // service worker's own list, whose install may not have been watched.
    const precached = [...readFileSync(path.join(kSiteDir, 'sw.js'), 'utf8')
        .match(/ZV_FILES = \[([^\]]*)\]/)[1].matchAll(/'([^']+)'/g)]
        .map((m) => m[1] === './' ? '/' : '/' + m[1]);
    const files = [...new Set(urls.map((u) => new URL(u).pathname)
        .concat(['/sw.js'], precached))];
    let total = 0;
    for (const file of files) {
      const name = file === '/' ? 'index.html' : file.slice(1);
      total += gzipSync(readFileSync(path.join(kSiteDir, name)), {level: 9}).length;
    }
    console.log(`everything the page loads, gzip -9: ${total} bytes (${files.join(' ')})`);
    assert.ok(total <= kMaxLoadedBytes, `${total} bytes`);

    // The server goes away and the browser goes offline; the page, reloaded,
    // comes back from the service worker.
    await server.stop();
    serverGone = true;
    const offline = page;
    await offline.setOfflineMode(true);
    await offline.reload({waitUntil: 'load'});
    await dialogReady(offline);
    await (await control(offline, 'button', 'Go')).click();
    await untilFilled(offline, kDateField);
    assert.equal(await fieldValue(offline, kDateField), '12.05.1987');
  } finally {
    await browser.close();
    if (!serverGone) await server.stop();
  }
});
