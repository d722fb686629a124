// Dates in the browser's language as a user of each expects them: the
// browser's short date, with the year in four digits; on the first visit
// and again from what the page keeps of the browser's formats.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {control, fieldValue, kDateField, launch, openPage, requireParts,
        serve, setCode, untilFilled} from './harness.mjs';

requireParts();

// 3190812358 is 12 May 1987; 9999999999 is 14 October 2173 (a two-digit
// year could not tell it from 1973); 0000100020 is 1 January 1900.
const kExpected = {
  'ru-RU': ['12.05.1987', '14.10.2173', '01.01.1900'],
  'uk-UA': ['12.05.1987', '14.10.2173', '01.01.1900'],
  'en-US': ['5/12/1987', '10/14/2173', '1/1/1900'],
  'de-DE': ['12.05.1987', '14.10.2173', '01.01.1900'],
  'ja-JP': ['1987/05/12', '2173/10/14', '1900/01/01'],
};
const kCodes = ['3190812358', '9999999999', '0000100020'];

for (const [language, dates] of Object.entries(kExpected)) {
  test(`dates for ${language}`, async () => {
    const server = await serve();
    const browser = await launch({language});
    try {
      const page = await openPage(browser, server.origin);
      assert.equal(await page.evaluate(() => navigator.language), language);
      const go = await control(page, 'button', 'Go');
      for (let i = 0; i < kCodes.length; ++i) {
        await setCode(page, kCodes[i]);
        await go.click();
        await untilFilled(page, kDateField, dates[i]).catch(() => {});
        assert.equal(await fieldValue(page, kDateField), dates[i], kCodes[i]);
      }
      // Again from the facts the page kept on its first visit.
      await page.reload();
      await (await control(page, 'button', 'Go')).click();
      await untilFilled(page, kDateField, dates[0]).catch(() => {});
      assert.equal(await fieldValue(page, kDateField), dates[0], 'kept facts');
    } finally {
      await browser.close();
      await server.stop();
    }
  });
}
