// What every web test shares: the page's files served on 127.0.0.1 by
// python3's http.server, Debian's Chromium driven by puppeteer-core, and
// the controls found as a user or a screen reader finds them.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, mkdirSync, readdirSync, readFileSync} from 'node:fs';
import path from 'node:path';

// puppeteer-core comes from `npm ci --prefix tests/web`; before that has run
// it is a missing part like the browser, not a crash of the test.
let puppeteer = null;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch (error) {
  if (error.code !== 'ERR_MODULE_NOT_FOUND') throw error;
}

export const kChromium = process.env.ZELVORA_CHROMIUM || '/usr/bin/chromium';
export const kSiteDir = process.env.ZELVORA_WEB_SITE_DIR ||
    path.resolve(path.dirname(new URL(import.meta.url).pathname),
                 '../../build/web');
export const kScreensDir = process.env.ZELVORA_WEB_SCREENS_DIR ||
    path.join(kSiteDir, '..', 'web-screens');
const kSkip = 77;
const kWaitMs = 10000;

// Off CI a missing browser, page, puppeteer-core or one of the test's own
// `files` skips the test; under CI it fails.
export function requireParts(...files) {
  const missing = [kChromium, path.join(kSiteDir, 'index.html'), ...files]
      .filter((p) => !existsSync(p));
  if (puppeteer === null) {
    missing.push('puppeteer-core (run npm ci --prefix tests/web)');
  }
  if (missing.length === 0) return;
  console.error(`missing: ${missing.join(', ')}`);
  process.exit(process.env.CI === 'true' ? 1 : kSkip);
}

// Serves the site on a free port of 127.0.0.1; resolves once it listens.
export function serve(dir = kSiteDir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0',
                                     '--bind', '127.0.0.1',
                                     '--directory', dir],
                         {stdio: ['ignore', 'pipe', 'pipe']});
    let output = '';
    const timer = setTimeout(() => {
      server.kill();
      reject(new Error('the server did not start: ' + output));
    }, kWaitMs);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const port = /port (\d+)/.exec(output);
      if (port) {
        clearTimeout(timer);
        resolve({
          origin: `http://127.0.0.1:${port[1]}`,
          stop: () => new Promise((done) => {
            if (server.exitCode !== null) return done();
            server.once('exit', () => done());
            server.kill();
          }),
        });
      }
    });
    server.stderr.resume();
    server.on('error', reject);
  });
}

// Chromium in a browser language: Linux Chromium takes navigator.language
// and Intl from LANGUAGE, with --lang and --accept-lang to match.
export async function launch({language = 'uk-UA', width = 800,
                              height = 600} = {}) {
  const env = Object.assign({}, process.env, {
    LANGUAGE: language.replace('-', '_'),
    LANG: language.replace('-', '_') + '.UTF-8',
  });
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    env,
    defaultViewport: {width, height},
    args: ['--no-sandbox', `--lang=${language}`,
           `--accept-lang=${language}`, '--no-first-run',
           '--disable-extensions', '--disable-background-networking',
           '--disable-component-update', '--disable-default-apps',
           '--disable-sync', '--metrics-recording-only',
           '--no-default-browser-check', '--disable-client-side-phishing-detection',
           '--disable-domain-reliability', '--font-render-hinting=none'],
  });
}

// A page whose window.open only counts the tabs it would open.
export async function openPage(browser, origin, {countTabs = true} = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (countTabs) {
    await page.evaluateOnNewDocument(() => {
      window.openedTabs = [];
      window.open = (url) => { window.openedTabs.push(String(url)); return null; };
    });
  }
  await page.goto(origin + '/', {waitUntil: 'load'});
  await dialogReady(page);
  return page;
}

// The dialog is up once it is visible and its input field has the focus.
export async function dialogReady(page) {
  await page.waitForFunction(() => {
    const d = document.querySelector('[role=dialog]');
    return d && getComputedStyle(d).visibility === 'visible' &&
        document.activeElement && document.activeElement.tagName === 'INPUT';
  }, {timeout: kWaitMs});
}

// The control named `name` (its accessible name) with `role`.
export function control(page, role, name) {
  return page.waitForSelector(`::-p-aria([name="${name}"][role="${role}"])`,
                              {timeout: kWaitMs});
}

export const kCodeField = ['textbox', 'Идентификационный код:'];
export const kDateField = ['textbox', 'Дата рождения:'];
export const kSexField = ['textbox', 'Пол:'];

// Waits until the field holds a text (or `text`), and gives what it holds.
export async function untilFilled(page, field, text) {
  const handle = await control(page, ...field);
  await page.waitForFunction(
      (e, want) => (want === undefined ? e.value !== '' : e.value === want),
      {timeout: kWaitMs}, handle, text);
  return handle.evaluate((e) => e.value);
}

export async function fieldValue(page, [role, name]) {
  const handle = await control(page, role, name);
  return handle.evaluate((e) => e.value);
}

// The accessible name of the focused element, from the accessibility tree.
export async function focusedName(page) {
  const snapshot = await page.accessibility.snapshot({interestingOnly: false});
  const find = (node) => {
    if (!node) return null;
    if (node.focused) return node.name;
    for (const child of node.children || []) {
      const found = find(child);
      if (found !== null) return found;
    }
    return null;
  };
  return find(snapshot);
}

// Waits (bounded) until `probe` in the page gives a truthy value.
export async function until(page, probe, arg) {
  const handle = await page.waitForFunction(probe, {timeout: kWaitMs}, arg);
  return handle.jsonValue();
}

export async function setCode(page, text) {
  const field = await control(page, ...kCodeField);
  await field.evaluate((e, t) => { e.value = t; }, text);
  return field;
}

// A picture of the part of the page that the elements matching `selectors`
// cover, with a small margin.
export async function screenshot(page, name, ...selectors) {
  mkdirSync(kScreensDir, {recursive: true});
  const file = path.join(kScreensDir, name + '.png');
  const clip = await page.evaluate((list) => {
    const rects = list.flatMap((s) => [...document.querySelectorAll(s)])
        .map((e) => e.getBoundingClientRect());
    // In the document's coordinates, within the viewport's width.
    const left = Math.max(0, Math.min(...rects.map((r) => r.left)) - 8);
    const top = Math.max(0, Math.min(...rects.map((r) => r.top)) - 8);
    const right = Math.min(innerWidth, Math.max(...rects.map((r) => r.right)) + 8);
    const bottom = Math.max(...rects.map((r) => r.bottom)) + 8;
    return {x: left + scrollX, y: top + scrollY, width: right - left,
            height: bottom - top};
  }, selectors);
  await page.screenshot({path: file, clip});
  return file;
}

// Opens `file` through the list part's file chooser, as a user does.
export async function openFile(page, file, button = 'Open a file') {
  const [chooser] = await Promise.all([
    page.waitForFileChooser({timeout: kWaitMs}),
    (await control(page, 'button', button)).click(),
  ]);
  await chooser.accept([file]);
}

// Waits until the button named `name` is there and enabled.
export const untilEnabled = (page, name) => until(page, (n) => {
  const button = [...document.querySelectorAll('button')]
      .find((b) => b.textContent === n);
  return button && !button.disabled;
}, name);

// Today, yyyy-mm-dd, as the page and zelvora-cli --on take it.
export function todayIso() {
  const today = new Date();
  return [today.getFullYear(), today.getMonth() + 1, today.getDate()]
      .map((n, i) => String(n).padStart(i === 0 ? 4 : 2, '0')).join('-');
}

// The age in whole years today of someone born on `birth` (yyyy-mm-dd), as
// the list's age column should show it; the birthdays here are no 29
// February.
export function ageToday(birth) {
  const today = todayIso();
  const years = Number(today.slice(0, 4)) - Number(birth.slice(0, 4));
  return String(today.slice(5) < birth.slice(5) ? years - 1 : years);
}

// The list table's rows in sight, as the texts of their cells.
export const tableRows = (page) => page.evaluate(() =>
    [...document.querySelectorAll('tbody tr[aria-rowindex]')]
        .map((r) => [...r.cells].map((c) => c.textContent)));

// What the button named `button` downloads into `directory`: its name and
// bytes.
export async function downloadFile(page, directory, button) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: directory});
  await (await control(page, 'button', button)).click();
  const deadline = Date.now() + kWaitMs;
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

// Everything a test started is stopped, whatever happened.
export async function withSite(body, options = {}) {
  requireParts();
  const server = await serve();
  const browser = await launch(options);
  try {
    await body({server, browser});
  } finally {
    await browser.close();
    await server.stop();
  }
}
