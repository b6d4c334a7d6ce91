// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in headless chromium, end to end: the keys typed on the page, the canvas
// compared pixel for pixel with what the frame renderer draws for the same keys on the
// headless display (verdure_reference_frames), the program's end and its start again, the
// fatal error report, the canvas's size, the on-screen keys and the page's requests.
//
//   node --test tests/web/page_test.mjs
//
// after scripts/build-web.sh and the release build (which builds verdure_reference_frames).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {canvasPixels, launchBrowser, openPage, puppeteer, root, startServer, typeKeys,
        waitForKeyWait} from './harness.mjs';

const referenceTool = process.env.VERDURE_REFERENCE_FRAMES ??
                      path.join(root, 'build/release/tests/web/verdure_reference_frames');
const font = '/usr/share/consolefonts/default8x16.psf.gz';
const bundledData = path.join(root, 'data/built');
const output = path.join(root, 'build/web/test-output');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'verdure-web-'));

const toMainMenu = ['Enter', 'Enter'];
const toListWithBar = [...toMainMenu, '2', 'Enter', 'ArrowDown', 'ArrowDown'];
const toRecord = [...toListWithBar, 'Enter'];

// The four blink phases that the frame renderer draws for the last screen under `keys`.
function referenceFrames(keys, dataDirectory = bundledData) {
  const file = path.join(scratch, 'frames.rgba');
  const width = Number(execFileSync(referenceTool, [dataDirectory, font, file, ...keys]));
  const bytes = fs.readFileSync(file);
  const size = width * 400 * 4;
  return {width, phases: [0, 1, 2, 3].map((i) => bytes.subarray(i * size, (i + 1) * size))};
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// The canvas shows the frame of one of the blink phases, pixel for pixel.
async function assertCanvasShows(page, name, keys, dataDirectory) {
  const expected = referenceFrames(keys, dataDirectory);
  const shown = await canvasPixels(page);
  assert.equal(shown.width, expected.width, `${name}: canvas width`);
  const differences = expected.phases.map((frame) => differingPixels(shown.data, frame));
  if (differences.includes(0)) return;
  fs.mkdirSync(output, {recursive: true});
  await (await page.$('#screen')).screenshot({path: path.join(output, `${name}.png`)});
  assert.fail(`${name}: the canvas differs from the frame renderer's in ${
      Math.min(...differences)} pixels (canvas in ${output})`);
}

describe('the web page', () => {
  let server;
  let browser;

  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  });

  test('shows each screen on the way to a record as the frame renderer draws it', async () => {
    const page = await openPage(browser, server.url);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'the canvas has the focus on load');
    await page.evaluate(() => document.activeElement.blur());
    await page.click('#screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'the canvas takes the focus on a click');
    await assertCanvasShows(page, 'title', []);
    const steps = [
      {name: 'main-menu', keys: toMainMenu},
      {name: 'list-with-bar', keys: toListWithBar},
      {name: 'record', keys: toRecord},
    ];
    let typed = [];
    for (const step of steps) {
      await typeKeys(page, step.keys.slice(typed.length));
      typed = step.keys;
      await assertCanvasShows(page, step.name, step.keys);
    }
    await page.close();
  });

  test('blinking characters blink by themselves while the program waits', async () => {
    const page = await openPage(browser, server.url);
    const toNotice = [...toMainMenu, '2'];
    await typeKeys(page, toNotice);
    const {phases} = referenceFrames(toNotice);
    assert.notEqual(differingPixels(phases[0], phases[1]), 0, 'the Notice has blinking text');
    // Every distinct picture that the canvas shows in a second, caught in the page.
    const shown = await page.evaluate(async () => {
      const canvas = document.getElementById('screen');
      const context = canvas.getContext('2d');
      const pictures = new Map();
      const end = performance.now() + 1000;
      while (performance.now() < end) {
        const {data} = context.getImageData(0, 0, canvas.width, canvas.height);
        let hash = 2166136261;
        for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
        if (!pictures.has(hash)) pictures.set(hash, Array.from(data));
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return [...pictures.values()];
    });
    const seen = new Set(shown.flatMap(
        (data) => [0, 1].filter((phase) => differingPixels(data, phases[phase]) === 0)));
    assert.deepEqual([...seen].sort(), [0, 1], 'both phases of the blink were shown');
    await page.close();
  });

  test('8 then S ends the program with the end line; its button starts it again', async () => {
    const page = await openPage(browser, server.url);
    assert.equal(await page.$eval('#end', (end) => end.hidden), true);
    await typeKeys(page, [...toMainMenu, '8', 's'], {ending: true});
    await page.waitForSelector('#end:not([hidden])');
    assert.match(await page.$eval('#end', (end) => end.textContent), /Il programma è terminato/);
    await page.click('#restart');
    await waitForKeyWait(page);
    assert.equal(await page.$eval('#end', (end) => end.hidden), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'the canvas has the focus again');
    await assertCanvasShows(page, 'title-again', []);
    await typeKeys(page, toMainMenu);
    await assertCanvasShows(page, 'main-menu-again', toMainMenu);
    await page.close();
  });

  test('a fatal error report shows as the program draws it, then the end line', async () => {
    const withoutPicture = path.join(scratch, 'without-picture');
    fs.mkdirSync(withoutPicture);
    for (const file of fs.readdirSync(bundledData)) {
      if (file !== 'zolbena.scr') fs.copyFileSync(path.join(bundledData, file),
                                                  path.join(withoutPicture, file));
    }
    const page = await openPage(browser, server.url);
    await typeKeys(page, [...toMainMenu, '8', 's'], {ending: true});
    await page.waitForSelector('#end:not([hidden])');
    await page.evaluate(() => Module.FS.unlink('/verdure/zolbena.scr'));
    await page.click('#restart');
    await waitForKeyWait(page);
    await assertCanvasShows(page, 'fatal-error-report', [], withoutPicture);
    assert.equal(await page.$eval('#end', (end) => end.hidden), true);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#end:not([hidden])');
    await assertCanvasShows(page, 'fatal-error-report-ended', [], withoutPicture);
    await page.close();
  });

  test('the canvas is shown at 4:3, a whole multiple of 720x540 where one fits', async () => {
    const cases = [
      {viewport: {width: 1024, height: 768}, shown: {width: 720, height: 540}, sharp: true},
      {viewport: {width: 1600, height: 1200}, shown: {width: 1440, height: 1080}, sharp: true},
      {viewport: {width: 800, height: 700, deviceScaleFactor: 2},
       shown: {width: 720, height: 540}, sharp: true},
      {viewport: {width: 480, height: 600}, shown: {width: 480, height: 360}, sharp: false},
    ];
    for (const {viewport, shown, sharp} of cases) {
      const page = await openPage(browser, server.url, viewport);
      const placed = await page.$eval('#screen', (canvas) => {
        const box = canvas.getBoundingClientRect();
        return {width: box.width, height: box.height, left: box.left,
                right: window.innerWidth - box.right,
                rendering: getComputedStyle(canvas).imageRendering};
      });
      const name = `${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor ?? 1}`;
      assert.equal(placed.width, shown.width, `${name}: width`);
      assert.equal(placed.height, shown.height, `${name}: height`);
      assert.ok(Math.abs(placed.left - placed.right) <= 1, `${name}: centred`);
      assert.equal(placed.rendering === 'pixelated', sharp, `${name}: ${placed.rendering}`);
      await page.close();
    }
  });

  test('a phone gets the on-screen keys, which type as the keyboard does', async () => {
    const page = await browser.newPage();
    await page.emulate(puppeteer.KnownDevices['iPhone 13']);
    await page.goto(server.url);
    await waitForKeyWait(page);
    assert.equal(await page.$eval('#pad', (pad) => getComputedStyle(pad).display), 'flex');
    for (const key of ['Enter', 'Enter', 'Digit2', 'Enter', 'ArrowDown', 'ArrowDown']) {
      await page.tap(`#pad button[data-code="${key}"]`);
      await waitForKeyWait(page);
    }
    await assertCanvasShows(page, 'list-with-bar-on-a-phone', toListWithBar);
    await page.close();
    const desktop = await openPage(browser, server.url);
    assert.equal(await desktop.$eval('#pad', (pad) => getComputedStyle(pad).display), 'none');
    await desktop.close();
  });

  test('loads nothing from outside its own folder', async () => {
    const page = await browser.newPage();
    const requested = [];
    page.on('request', (request) => requested.push(request.url()));
    await page.goto(server.url);
    await waitForKeyWait(page);
    await typeKeys(page, toRecord);
    await page.close();
    const outside = requested.filter((url) => !url.startsWith(server.url));
    assert.deepEqual(outside, []);
    assert.deepEqual([...new Set(server.requests)].sort(), ['/', '/verdure.js', '/verdure.wasm']);
  });
});
