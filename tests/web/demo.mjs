// For `make run-web` without a display: opens the page served at ORIGIN in
// headless Chromium, decodes the sample code with "Go" and saves a
// screenshot to FILE.
import {control, kSexField, launch, openPage, untilFilled} from './harness.mjs';

const [origin, file] = process.argv.slice(2);
const browser = await launch({language: 'uk-UA'});
try {
  const page = await openPage(browser, origin);
  await (await control(page, 'button', 'Go')).click();
  await untilFilled(page, kSexField);
  await page.screenshot({path: file});
} finally {
  await browser.close();
}
