// SPDX-License-Identifier: GPL-3.0-or-later
// The README's screenshots of the web page: chromium showing the list of vegetables with its
// bar, on a desktop of 1280x720 and on a phone of 390x844 with its on-screen keys.
//
//   node tests/web/screenshot.mjs OUTPUT_FOLDER    (web-page.png, web-page-phone.png)
import path from 'node:path';
import {launchBrowser, openPage, startServer, typeKeys} from './harness.mjs';

const shots = [
  {file: 'web-page.png', viewport: {width: 1280, height: 720}},
  {file: 'web-page-phone.png',
   viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true}},
];

const server = await startServer();
const browser = await launchBrowser();
try {
  for (const {file, viewport} of shots) {
    const page = await openPage(browser, server.url, viewport);
    await typeKeys(page, ['Enter', 'Enter', '2', 'Enter', 'ArrowDown', 'ArrowDown']);
    // The screen without its focus ring, as it looks to someone using the mouse or touch.
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({path: path.join(process.argv[2], file)});
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
