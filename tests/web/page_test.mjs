// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in headless chromium, end to end: the keys typed on the page, its frame
// compared pixel for pixel with what the frame renderer draws for the same keys on the
// headless display (verdure_reference_frames), the program's end and its start again, the
// fatal error report, the screen's size and sharpness, the screen's words in the
// accessibility tree, the keys left to the browser, the focus, the on-screen keys, loading
// and its failures, offline use, less motion, high contrast and the page's requests.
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
import {canvasPixels, dist, launchBrowser, newPage, openPage, puppeteer, root, startServer,
        typeKeys, waitForKeyWait} from './harness.mjs';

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
function referenceFrames(keys, dataDirectory = bundledData, {minimumContrast} = {}) {
  const file = path.join(scratch, 'frames.rgba');
  const options = minimumContrast ? [`--minimum-contrast=${minimumContrast}`] : [];
  const width = Number(execFileSync(referenceTool,
                                    [...options, dataDirectory, font, file, ...keys]));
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

// The page's frame is one of the blink phases, pixel for pixel.
async function assertCanvasShows(page, name, keys, dataDirectory, options) {
  const expected = referenceFrames(keys, dataDirectory, options);
  const shown = await canvasPixels(page);
  assert.equal(shown.width, expected.width, `${name}: canvas width`);
  const differences = expected.phases.map((frame) => differingPixels(shown.data, frame));
  if (differences.includes(0)) return;
  fs.mkdirSync(output, {recursive: true});
  await (await page.$('#screen')).screenshot({path: path.join(output, `${name}.png`)});
  assert.fail(`${name}: the page's frame differs from the frame renderer's in ${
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
      const canvas = Module.page.frame;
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

  test('the screen fills the largest 4:3 box its room holds, sharply, and the end line beside it',
       async () => {
    const phone = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
    const cases = [
      {name: '1920x1080', viewport: {width: 1920, height: 1080}, wide: true},
      {name: '1280x720', viewport: {width: 1280, height: 720}, wide: true},
      {name: '800x600', viewport: {width: 800, height: 600}},
      {name: '768x1024', viewport: {width: 768, height: 1024}},
      {name: 'phone, portrait', viewport: {width: 390, height: 844, ...phone}, touch: true},
      {name: 'phone, landscape', viewport: {width: 844, height: 390, ...phone, isLandscape: true},
       touch: true, wide: true},
      // Browser zoom at 200 % on 1920x1080: half the CSS pixels, each two device pixels.
      {name: '1920x1080 at 200 %', viewport: {width: 960, height: 540, deviceScaleFactor: 2},
       wide: true},
    ];
    // Once the page has drawn a frame after any new layout (and the screen's placing that
    // follows a new layout in the same frame).
    const measure = (page) => page.evaluate(async () => {
      for (let frame = 0; frame < 2; ++frame) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      const box = (element) => {
        const {left, top, right, bottom, width, height} = element.getBoundingClientRect();
        return {left, top, right, bottom, width, height};
      };
      const canvas = document.getElementById('canvas');
      const pad = document.getElementById('pad');
      return {screen: box(document.getElementById('screen')),
              area: box(document.getElementById('area')),
              end: box(document.getElementById('end')),
              pad: getComputedStyle(pad).display === 'none' ? null : box(pad),
              canvas: {width: canvas.width, height: canvas.height},
              scrolls: document.scrollingElement.scrollHeight > innerHeight ||
                       document.scrollingElement.scrollWidth > innerWidth,
              ratio: devicePixelRatio, width: innerWidth, height: innerHeight};
    });
    // Canvas pixels that are not the frame's pixel repeated a whole number of times.
    const unevenPixels = (page) => page.evaluate(() => {
      const frame = Module.page.frame;
      const canvas = document.getElementById('canvas');
      const across = canvas.width / frame.width;
      const down = canvas.height / frame.height;
      const source = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let uneven = 0;
      for (let y = 0; y < canvas.height; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const at = (y * canvas.width + x) * 4;
          const from = (Math.floor(y / down) * frame.width + Math.floor(x / across)) * 4;
          if (shown[at] !== source[from] || shown[at + 1] !== source[from + 1] ||
              shown[at + 2] !== source[from + 2]) ++uneven;
        }
      }
      return uneven;
    });
    const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom &&
                               b.top < a.bottom;
    const within = (inner, outer) => inner.left >= -0.01 && inner.top >= -0.01 &&
                                     inner.right <= outer.width + 0.01 &&
                                     inner.bottom <= outer.height + 0.01;
    for (const {name, viewport, wide, touch} of cases) {
      const page = await openPage(browser, server.url, viewport);
      await typeKeys(page, toListWithBar);
      const placed = await measure(page);
      const {screen, area, ratio} = placed;
      assert.ok(Math.abs(screen.width * 3 / 4 - screen.height) <= 1 / ratio, `${name}: 4:3`);
      assert.ok(within(screen, placed), `${name}: on the page`);
      assert.equal(placed.scrolls, false, `${name}: the page fits without scrolling`);
      const coverage = (width, height) => (screen.width * screen.height) /
                                          (Math.min(width, height * 4 / 3) ** 2 * 3 / 4);
      assert.ok(coverage(area.width, area.height) >= 0.9,
                `${name}: ${coverage(area.width, area.height)} of the box its room holds`);
      if (wide) {
        assert.ok(coverage(placed.width, placed.height) >= 0.9,
                  `${name}: ${coverage(placed.width, placed.height)} of the page's 4:3 box`);
      }
      const across = Math.max(1, Math.floor(screen.width * ratio / 720 + 1e-6));
      const down = Math.max(1, Math.floor(screen.height * ratio / 400 + 1e-6));
      assert.deepEqual(placed.canvas, {width: across * 720, height: down * 400},
                       `${name}: the largest whole multiple of the frame`);
      assert.equal(await unevenPixels(page), 0, `${name}: every row and column the same size`);
      if (touch) {
        assert.ok(placed.pad && !overlaps(placed.pad, screen) && within(placed.pad, placed),
                  `${name}: the on-screen keys beside the screen`);
        if (viewport.height > viewport.width) {
          assert.ok(placed.pad.top >= screen.bottom, `${name}: the keys under the screen`);
        }
      } else {
        assert.equal(placed.pad, null, `${name}: no on-screen keys with a keyboard`);
      }
      await typeKeys(page, ['m', '8', 's'], {ending: true});
      await page.waitForSelector('#end:not([hidden])');
      const ended = await measure(page);
      assert.ok(within(ended.screen, ended) && within(ended.end, ended),
                `${name}: the screen and the end line on the page`);
      assert.ok(!overlaps(ended.end, ended.screen), `${name}: the end line beside the screen`);
      assert.equal(ended.scrolls, false, `${name}: the page fits without scrolling, ended`);
      await page.close();
    }
  });

  test('the on-screen keys act on click, keep the focus and have Italian names', async () => {
    const page = await newPage(browser);
    await page.emulate(puppeteer.KnownDevices['iPhone 13']);
    await page.goto(server.url);
    await waitForKeyWait(page);
    // The buttons' names as the accessibility tree gives them to a screen reader.
    const names = [];
    const walk = (node) => {
      if (node.role === 'button') names.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(await page.accessibility.snapshot());
    for (const name of ['freccia su', 'freccia giù', 'invio', 'più', 'meno']) {
      assert.ok(names.includes(name), `a key named "${name}" among ${names}`);
    }
    const pad = (code) => `#pad button[data-code="${code}"]`;
    // A tap, a click as assistive technology makes it, a key on the focused button.
    await page.tap(pad('Enter'));
    await waitForKeyWait(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'a tap leaves the focus on the screen');
    await page.$eval(pad('Enter'), (button) => button.click());
    await waitForKeyWait(page);
    await page.focus(pad('Digit2'));
    await page.keyboard.press('Enter');
    await waitForKeyWait(page);
    for (const key of ['Enter', 'ArrowDown', 'ArrowDown']) {
      await page.tap(pad(key));
      await waitForKeyWait(page);
    }
    await assertCanvasShows(page, 'list-with-bar-on-a-phone', toListWithBar);
    await page.close();
  });

  test('the accessibility tree holds the words of each screen and the highlighted item',
       async () => {
    const page = await openPage(browser, server.url);
    // Every name and value in the tree, as a screen reader finds them.
    const treeText = async () => {
      const words = [];
      const walk = (node) => {
        if (node.name) words.push(node.name);
        if (node.value) words.push(String(node.value));
        for (const child of node.children ?? []) walk(child);
      };
      walk(await page.accessibility.snapshot({interestingOnly: false}));
      return words.join('\n');
    };
    const application = (await page.accessibility.snapshot()).children
                            .find((node) => node.role === 'application');
    assert.match(application?.name ?? '', /Schermo di verdure/, 'the screen has its role and name');
    const steps = [
      {name: 'disclaimer', keys: ['Enter'], words: ['ATTENZIONE', 'Premere un tasto per iniziare']},
      {name: 'menu', keys: ['Enter'], words: ['MENU PRINCIPALE', '8) Uscita dal programma']},
      {name: 'notice', keys: ['2'], words: ['Un attimo, prima di cominciare...']},
      {name: 'list', keys: ['Enter'], words: ['Elenco verdure', '45) Zucca']},
      {name: 'list after a bar move', keys: ['ArrowDown', 'ArrowDown'], words: ['3) Asparagi, 3 di 45'],
       said: '3) Asparagi, 3 di 45'},
      {name: 'record', keys: ['Enter'], words: ['Verdura : Asparagi', 'Premi un tasto per continuare.']},
    ];
    for (const {name, keys, words, said} of steps) {
      await typeKeys(page, keys);
      const text = await treeText();
      for (const word of words) assert.ok(text.includes(word), `${name}: "${word}" in the tree`);
      const announced = await page.$eval('#announcer', (live) => live.textContent);
      if (said) {
        assert.equal(announced, said, `${name}: only the item is announced`);
      } else {
        assert.ok(announced.includes(words[0]), `${name}: the new screen is announced`);
      }
    }
    await typeKeys(page, ['Enter', 'm', '8', 's'], {ending: true});
    await page.waitForSelector('#end:not([hidden])');
    assert.match(await treeText(), /Il programma è terminato/);
    await page.close();
  });

  test('the browser keeps its own keys, also on a page that waits for any key', async () => {
    const page = await openPage(browser, server.url);
    // Each key goes to the screen as the keyboard sends it; true where the page took it.
    const send = (key) => page.evaluate((init) => {
      const event = new KeyboardEvent('keydown', {...init, bubbles: true, cancelable: true});
      document.getElementById('screen').dispatchEvent(event);
      return event.defaultPrevented;
    }, key);
    const browsers = [
      {code: 'Tab', key: 'Tab'}, {code: 'Tab', key: 'Tab', shiftKey: true},
      {code: 'F5', key: 'F5'}, {code: 'F11', key: 'F11'}, {code: 'F12', key: 'F12'},
      {code: 'KeyR', key: 'r', ctrlKey: true}, {code: 'KeyL', key: 'l', ctrlKey: true},
      {code: 'KeyF', key: 'f', ctrlKey: true}, {code: 'KeyP', key: 'p', ctrlKey: true},
      {code: 'Equal', key: '=', ctrlKey: true}, {code: 'Minus', key: '-', ctrlKey: true},
      {code: 'Digit0', key: '0', ctrlKey: true}, {code: 'ArrowLeft', key: 'ArrowLeft', altKey: true},
      {code: 'ArrowRight', key: 'ArrowRight', altKey: true}, {code: 'KeyC', key: 'c', metaKey: true},
    ];
    const framesBefore = await page.evaluate(() => Module.page.frames);
    for (const key of browsers) {
      assert.equal(await send(key), false, `${JSON.stringify(key)} is left to the browser`);
    }
    assert.equal(await page.evaluate(() => Module.page.waitingForKey), true,
                 'the title still waits for its key');
    assert.equal(await page.evaluate(() => Module.page.frames), framesBefore, 'nothing drawn');
    await assertCanvasShows(page, 'title-after-browser-keys', []);
    for (const key of [{code: 'Enter', key: 'Enter'}, {code: 'Enter', key: 'Enter'},
                       {code: 'Digit2', key: '2'}, {code: 'Enter', key: 'Enter'},
                       {code: 'ArrowDown', key: 'ArrowDown'}, {code: 'ArrowDown', key: 'ArrowDown'}]) {
      await waitForKeyWait(page);
      assert.equal(await send(key), true, `${key.code} is the program's`);
    }
    await waitForKeyWait(page);
    await assertCanvasShows(page, 'list-after-the-programs-keys', toListWithBar);
    // Tab moves the focus on, and Shift+Tab brings it back, with its ring.
    await page.keyboard.press('Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    const focused = await page.evaluate(() => {
      const screen = document.getElementById('screen');
      return {id: document.activeElement.id, ring: screen.matches(':focus-visible'),
              outline: getComputedStyle(screen).outlineStyle};
    });
    assert.deepEqual(focused, {id: 'screen', ring: true, outline: 'solid'});
    await page.close();
  });

  test('a click on the margin or the help gives the screen its focus back', async () => {
    const page = await openPage(browser, server.url, {width: 1280, height: 720});
    for (const place of ['margin', 'help']) {
      await page.evaluate(() => document.activeElement.blur());
      if (place === 'margin') {
        await page.mouse.click(3, 3);
      } else {
        await page.click('#keys');
      }
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', place);
    }
    // Keys typed while nothing has the focus still reach the program.
    await page.evaluate(() => document.activeElement.blur());
    await typeKeys(page, toMainMenu);
    await assertCanvasShows(page, 'main-menu-typed-without-focus', toMainMenu);
    await page.close();
  });

  test('loading shows its progress, and a program that cannot be loaded says why', async () => {
    // Held back until the line is read: the page says it is loading.
    const slow = await newPage(browser);
    // Every text the loading line shows, as it changes.
    await slow.evaluateOnNewDocument(() => {
      globalThis.statusTexts = [];
      document.addEventListener('DOMContentLoaded', () => {
        const status = document.getElementById('status');
        new MutationObserver(() => globalThis.statusTexts.push(status.textContent))
            .observe(status, {childList: true, characterData: true, subtree: true});
      });
    });
    await slow.setRequestInterception(true);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    slow.on('request', async (request) => {
      if (request.url().endsWith('.wasm')) await held;
      request.continue();
    });
    await slow.goto(server.url);
    assert.match(await slow.$eval('#status', (line) => line.checkVisibility() && line.textContent),
                 /Caricamento di verdure/);
    release();
    await waitForKeyWait(slow);
    assert.equal(await slow.$eval('#status', (line) => line.checkVisibility()), false,
                 'the line goes once the program runs');
    const texts = await slow.evaluate(() => globalThis.statusTexts);
    assert.ok(texts.some((text) => /Caricamento di verdure: \d+ %/.test(text)),
              `the progress in per cent among ${JSON.stringify(texts)}`);
    await slow.close();

    const failures = [
      {name: 'a 404 on the wasm', url: server.url, said: /errore 404.*server statico/s,
       prepare: async (page) => {
         await page.setRequestInterception(true);
         page.on('request', (request) => request.url().endsWith('.wasm')
                                            ? request.respond({status: 404, body: ''})
                                            : request.continue());
       }},
      {name: 'file://', url: `file://${path.join(dist, 'index.html')}`,
       said: /file:\/\/.*server statico/s, prepare: async () => {}},
      {name: 'a browser without WebAssembly', url: server.url, said: /troppo vecchio/,
       prepare: (page) => page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; })},
    ];
    for (const {name, url, said, prepare} of failures) {
      const page = await newPage(browser);
      await prepare(page);
      await page.goto(url);
      await page.waitForSelector('#status.failed');
      const line = await page.$eval('#status', (status) => ({
        text: status.textContent, role: status.getAttribute('role'),
        seen: status.checkVisibility()}));
      assert.match(line.text, said, name);
      assert.deepEqual([line.role, line.seen], ['alert', true], `${name}: said and seen`);
      await page.close();
    }
  });

  test('after one visit the page opens offline, and it can be installed', async () => {
    // A browser of its own, whose profile no other test's page has touched.
    const own = await launchBrowser();
    try {
      const page = await newPage(own, {serviceWorker: true});
      await page.goto(server.url);
      await waitForKeyWait(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const session = await page.createCDPSession();
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const {manifest} = await page.evaluate(async () => ({
        manifest: await (await fetch('manifest.webmanifest')).json()}));
      assert.equal(manifest.lang, 'it');
      assert.equal(manifest.display, 'standalone');
      await page.setOfflineMode(true);
      const served = server.requests.length;
      await page.reload();
      await waitForKeyWait(page);
      await typeKeys(page, toRecord);
      await assertCanvasShows(page, 'record-offline', toRecord);
      assert.equal(server.requests.length, served, 'nothing asked of the server while offline');
    } finally {
      await own.close();
    }
  });

  test('with less motion nothing blinks, and a hidden page runs no timer', async () => {
    // Counts the timers the page sets; the test's own waits use the browser's original.
    const countTimers = () => {
      globalThis.verdureTimers = 0;
      globalThis.testTimeout = globalThis.setTimeout.bind(globalThis);
      const original = globalThis.setTimeout;
      globalThis.setTimeout = (...args) => {
        ++globalThis.verdureTimers;
        return original(...args);
      };
    };
    // The frames painted over `milliseconds`, and the timers set meanwhile.
    const watch = (page, milliseconds = 700) => page.evaluate(async (wait) => {
      const timers = globalThis.verdureTimers;
      const frames = Module.page.frames;
      await new Promise((resolve) => globalThis.testTimeout(resolve, wait));
      return {timers: globalThis.verdureTimers - timers, frames: Module.page.frames - frames};
    }, milliseconds);
    const toNotice = [...toMainMenu, '2'];

    const steady = await newPage(browser);
    await steady.evaluateOnNewDocument(countTimers);
    await steady.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    await steady.goto(server.url);
    await waitForKeyWait(steady);
    await typeKeys(steady, toNotice);
    assert.deepEqual(await watch(steady), {timers: 0, frames: 0}, 'no blink with less motion');
    const {phases} = referenceFrames(toNotice);
    assert.equal(differingPixels((await canvasPixels(steady)).data, phases[0]), 0,
                 'the blinking text shown steadily');
    await steady.close();

    const blinking = await newPage(browser);
    await blinking.evaluateOnNewDocument(countTimers);
    await blinking.goto(server.url);
    await waitForKeyWait(blinking);
    await typeKeys(blinking, toNotice);
    assert.notEqual((await watch(blinking)).frames, 0, 'the Notice blinks while seen');
    // Another tab in front hides the page.
    const other = await newPage(browser);
    await other.bringToFront();
    assert.equal(await blinking.evaluate(() => document.visibilityState), 'hidden');
    // Longer than the browser's own throttling of a hidden page's timers (one a second).
    assert.deepEqual(await watch(blinking, 2500), {timers: 0, frames: 0},
                     'no timer while hidden');
    await blinking.bringToFront();
    await other.close();
    assert.notEqual((await watch(blinking)).frames, 0, 'the blink again once seen');
    await blinking.close();
  });

  test('high contrast, asked by the browser or on the page, reaches 4.5:1 and is remembered',
       async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setBypassServiceWorker(true);
    // puppeteer's own emulation does not know this feature yet; chromium does.
    await (await page.createCDPSession()).send('Emulation.setEmulatedMedia', {
      features: [{name: 'prefers-contrast', value: 'more'}]});
    await page.goto(server.url);
    await waitForKeyWait(page);
    await typeKeys(page, toListWithBar);
    const pressed = () => page.$eval('#contrast', (button) => button.getAttribute('aria-pressed'));
    assert.equal(await pressed(), 'true');
    await assertCanvasShows(page, 'list-in-high-contrast', toListWithBar, undefined,
                            {minimumContrast: 4.5});
    const plain = referenceFrames(toListWithBar);
    const contrasted = referenceFrames(toListWithBar, undefined, {minimumContrast: 4.5});
    assert.notEqual(differingPixels(plain.phases[0], contrasted.phases[0]), 0,
                    'the list has pairs below 4.5:1 in its own colours');
    await page.click('#contrast');
    assert.equal(await pressed(), 'false');
    await assertCanvasShows(page, 'list-in-its-own-colours', toListWithBar);
    await page.reload();
    await waitForKeyWait(page);
    assert.equal(await pressed(), 'false', 'the choice made on the page outlasts a reload');
    await page.click('#contrast');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'a click on the button leaves the focus on the screen');
    await typeKeys(page, toListWithBar);
    await assertCanvasShows(page, 'list-in-high-contrast-again', toListWithBar, undefined,
                            {minimumContrast: 4.5});
    await context.close();
  });

  test('loads nothing from outside its own folder', async () => {
    const page = await newPage(browser);
    const requested = [];
    page.on('request', (request) => requested.push(request.url()));
    await page.goto(server.url);
    await waitForKeyWait(page);
    await typeKeys(page, toRecord);
    await page.close();
    const outside = requested.filter((url) => !url.startsWith(server.url));
    assert.deepEqual(outside, []);
    const files = ['/', '/manifest.webmanifest', '/sw.js', '/verdure-256.png', '/verdure.js',
                   '/verdure.svg', '/verdure.wasm'];
    assert.deepEqual([...new Set(server.requests)].filter((file) => !files.includes(file)), []);
  });
});
