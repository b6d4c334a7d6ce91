// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, in headless chromium from a local server (scripts/bench-web.sh):
// page weight, load to the first frame (from the server and from the service worker's
// cache), key to painted frame with and without the screen reader mirror's page updates,
// idle work, and what Asyncify costs in wasm size.
//
//   node tests/web/bench.mjs [DIST_WITHOUT_ASYNCIFY]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {dist, launchBrowser, newPage, openPage, startServer, typeKeys,
        waitForKeyWait} from './harness.mjs';

const loads = 10;
const barMoves = 300;
const idleSeconds = 5;
const withoutAsyncify = process.argv[2];

// Bytes as a server sends them compressed: gzip at its usual level, brotli at its highest
// (what a server keeps precompressed).
const gzipped = (file) => zlib.gzipSync(fs.readFileSync(file), {level: 6}).length;
const brotlied = (file) => zlib.brotliCompressSync(fs.readFileSync(file), {
  params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const milliseconds = (value) => `${value.toFixed(2)} ms`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const mean = (values) => values.reduce((total, value) => total + value, 0) / values.length;

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

const rows = [];
function figure(name, value, target, pass) {
  rows.push([name, value, target, pass === undefined ? '' : pass ? 'PASS' : 'FAIL']);
}

// Page weight: what reaching a record needs, then what installing adds.
const sum = (files, size) => files.reduce((total, file) => total + size(path.join(dist, file)), 0);
const plain = (file) => fs.statSync(file).size;
const files = ['index.html', 'verdure.js', 'verdure.wasm'];
const weight = sum(files, gzipped);
figure('page weight, gzip (html + js + wasm with data and font)',
       `${kilobytes(weight)} (${kilobytes(sum(files, plain))} plain)`, '<= 200 KB',
       weight <= 200 * 1024);
figure('page weight, brotli', kilobytes(sum(files, brotlied)), '', undefined);
const installing = ['manifest.webmanifest', 'sw.js', 'verdure.svg', 'verdure-256.png'];
figure('installing adds (manifest, service worker, icons), gzip',
       kilobytes(sum(installing, gzipped)), '', undefined);

// Counts the timer and animation frame callbacks that the page runs.
function countCallbacks() {
  globalThis.verdureCallbacks = 0;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = globalThis[name];
    globalThis[name] = (callback, ...rest) => original((...args) => {
      ++globalThis.verdureCallbacks;
      return callback(...args);
    }, ...rest);
  }
}

const server = await startServer();
const browser = await launchBrowser();
try {
  // Load to the first frame of the title picture: cold, each load a new page with nothing
  // cached; warm, each from the service worker's cache after a first visit.
  const firstFrame = (page) => page.evaluate(
      () => performance.getEntriesByName('verdure-first-frame')[0].startTime);
  const cold = [];
  for (let i = 0; i < loads; ++i) {
    const page = await newPage(browser);
    await page.setCacheEnabled(false);
    await page.goto(server.url);
    await waitForKeyWait(page);
    cold.push(await firstFrame(page));
    await page.close();
  }
  const warm = [];
  const kept = await newPage(browser, {serviceWorker: true});
  await kept.goto(server.url);
  await kept.evaluate(() => navigator.serviceWorker.ready);
  for (let i = 0; i < loads; ++i) {
    await kept.reload();
    await waitForKeyWait(kept);
    warm.push(await firstFrame(kept));
  }
  await kept.evaluate(async () => {
    for (const registration of await navigator.serviceWorker.getRegistrations()) {
      await registration.unregister();
    }
  });
  await kept.close();
  for (const [name, times] of [['cold', cold], ['warm, from the service worker', warm]]) {
    figure(`load to the first title frame, ${name}, median of ${loads}`,
           milliseconds(median(times)), '<= 300 ms', median(times) <= 300);
    figure(`load to the first title frame, ${name}, slowest of ${loads}`,
           milliseconds(Math.max(...times)), '', undefined);
  }

  // Key to painted frame: bar moves on the list of vegetables, timed in the page from the key
  // event to the end of the canvas update; then again with the mirror's and the live
  // region's page updates left out.
  const page = await openPage(browser, server.url);
  await typeKeys(page, ['Enter', 'Enter', '2', 'Enter']);
  const barMovesTimed = () => page.evaluate(async (count) => {
    const canvas = document.getElementById('screen');
    const times = [];
    for (let i = 0; i < count; ++i) {
      const frames = Module.page.frames;
      const start = performance.now();
      canvas.dispatchEvent(new KeyboardEvent('keydown', {
        code: 'ArrowDown', key: 'ArrowDown', bubbles: true, cancelable: true}));
      while (Module.page.frames === frames || !Module.page.waitingForKey) {
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      times.push(Module.page.lastPaintAt - start);
    }
    return times;
  }, barMoves);
  await barMovesTimed();  // warms the page's code up, so that both runs below start alike
  const latencies = await barMovesTimed();
  figure(`key to painted frame (bar move), median of ${barMoves}`,
         milliseconds(median(latencies)), '<= 2 ms', median(latencies) <= 2);
  figure(`key to painted frame (bar move), 99th percentile`,
         milliseconds(percentile(latencies, 0.99)), '', undefined);
  await page.evaluate(() => {
    Module.page.mirrorRow = () => {};
    Module.page.announce = () => {};
  });
  const withoutMirror = await barMovesTimed();
  figure(`the same without the mirror's page updates, median of ${barMoves}`,
         milliseconds(median(withoutMirror)), '', undefined);
  // The timer's resolution is 0.1 ms here: the means tell finer.
  figure(`bar move, mean with the mirror, mean without`,
         `${milliseconds(mean(latencies))}, ${milliseconds(mean(withoutMirror))}`, '', undefined);
  await page.close();

  // Idle: the page's callbacks and the time it spends in script over 5 s, on a screen where
  // nothing blinks (the list) and, for comparison, on one with blinking characters (the
  // Notice before the list).
  const idle = await newPage(browser);
  await idle.evaluateOnNewDocument(countCallbacks);
  await idle.goto(server.url);
  await waitForKeyWait(idle);
  const session = await idle.createCDPSession();
  await session.send('Performance.enable');
  const scriptSeconds = async () => (await session.send('Performance.getMetrics'))
      .metrics.find((metric) => metric.name === 'ScriptDuration').value;
  const measureIdle = async () => {
    const callbacks = await idle.evaluate(() => globalThis.verdureCallbacks);
    const script = await scriptSeconds();
    await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
    return {
      callbacks: (await idle.evaluate(() => globalThis.verdureCallbacks)) - callbacks,
      script: ((await scriptSeconds()) - script) * 1000,
    };
  };
  await typeKeys(idle, ['Enter', 'Enter', '2', 'Enter']);
  const list = await measureIdle();
  figure(`idle ${idleSeconds} s on a list (nothing blinks): timer and frame callbacks`,
         `${list.callbacks} (${milliseconds(list.script)} in script)`, '0', list.callbacks === 0);
  await typeKeys(idle, ['m', '2']);
  const notice = await measureIdle();
  figure(`idle ${idleSeconds} s on a Notice (its text blinks)`,
         `${notice.callbacks} (${milliseconds(notice.script)} in script)`, 'the blink only',
         undefined);
  await idle.close();
} finally {
  await browser.close();
  await server.close();
}

// What Asyncify costs: the same wasm linked without it (which cannot wait, so is never run).
if (withoutAsyncify) {
  const wasm = path.join(dist, 'verdure.wasm');
  const bare = path.join(withoutAsyncify, 'verdure.wasm');
  const size = fs.statSync(wasm).size;
  const bareSize = fs.statSync(bare).size;
  figure('wasm with Asyncify, without it (plain)',
         `${kilobytes(size)}, ${kilobytes(bareSize)}: +${kilobytes(size - bareSize)} (+${
             ((size / bareSize - 1) * 100).toFixed(0)} %)`, '', undefined);
  figure('wasm with Asyncify, without it (gzip)',
         `${kilobytes(gzipped(wasm))}, ${kilobytes(gzipped(bare))}: +${
             kilobytes(gzipped(wasm) - gzipped(bare))}`, '', undefined);
}

const header = ['figure', 'web page', 'target', 'result'];
const widths = header.map((_, i) => Math.max(...[header, ...rows].map((row) => row[i].length)));
const line = (row) => `| ${row.map((cell, i) => cell.padEnd(widths[i])).join(' | ')} |`;
console.log([line(header), line(widths.map((width) => '-'.repeat(width))), ...rows.map(line)]
                .join('\n'));
