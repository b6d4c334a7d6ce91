// SPDX-License-Identifier: GPL-3.0-or-later
// The README's screenshot of the web page: chromium showing the list of vegetables with its
// bar, in a window of 1024x768.
//
//   node tests/web/screenshot.mjs OUTPUT.png
import {launchBrowser, openPage, startServer, typeKeys} from './harness.mjs';

const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await openPage(browser, server.url, {width: 1024, height: 768});
  await typeKeys(page, ['Enter', 'Enter', '2', 'Enter', 'ArrowDown', 'ArrowDown']);
  await page.screenshot({path: process.argv[2]});
} finally {
  await browser.close();
  await server.close();
}
