// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, in headless chromium from a local server (scripts/bench-web.sh):
// page weight, load to the first frame, key to painted frame, idle work, and what Asyncify
// costs in wasm size.
//
//   node tests/web/bench.mjs [DIST_WITHOUT_ASYNCIFY]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {dist, launchBrowser, openPage, startServer, typeKeys, waitForKeyWait} from './harness.mjs';

const loads = 20;
const barMoves = 300;
const idleSeconds = 5;
const withoutAsyncify = process.argv[2];

// Bytes as a server sends them compressed: gzip at its usual level.
const gzipped = (file) => zlib.gzipSync(fs.readFileSync(file), {level: 6}).length;
const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const milliseconds = (value) => `${value.toFixed(2)} ms`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

const rows = [];
function figure(name, value, target, pass) {
  rows.push([name, value, target, pass === undefined ? '' : pass ? 'PASS' : 'FAIL']);
}

// Page weight.
const files = ['index.html', 'verdure.js', 'verdure.wasm'];
const weight = files.reduce((sum, file) => sum + gzipped(path.join(dist, file)), 0);
const raw = files.reduce((sum, file) => sum + fs.statSync(path.join(dist, file)).size, 0);
figure('page weight, gzip (html + js + wasm with data and font)',
       `${kilobytes(weight)} (${kilobytes(raw)} plain)`, '<= 600 KB', weight <= 600 * 1024);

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
  // Load to the first frame of the title picture, each load a new page with nothing cached.
  const firstFrames = [];
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(server.url);
    await waitForKeyWait(page);
    firstFrames.push(await page.evaluate(
        () => performance.getEntriesByName('verdure-first-frame')[0].startTime));
    await page.close();
  }
  figure(`load to the first title frame, median of ${loads}`, milliseconds(median(firstFrames)),
         '<= 300 ms', median(firstFrames) <= 300);
  figure(`load to the first title frame, slowest of ${loads}`,
         milliseconds(Math.max(...firstFrames)), '', undefined);

  // Key to painted frame: bar moves on the list of vegetables, timed in the page from the key
  // event to the end of the canvas update.
  const page = await openPage(browser, server.url);
  await typeKeys(page, ['Enter', 'Enter', '2', 'Enter']);
  const latencies = await page.evaluate(async (count) => {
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
  figure(`key to painted frame (bar move), median of ${barMoves}`,
         milliseconds(median(latencies)), '<= 4 ms', median(latencies) <= 4);
  figure(`key to painted frame (bar move), 99th percentile`,
         milliseconds(percentile(latencies, 0.99)), '', undefined);
  await page.close();

  // Idle: the page's callbacks and the time it spends in script over 5 s, on a screen where
  // nothing blinks (the list) and, for comparison, on one with blinking characters (the
  // Notice before the list).
  const idle = await browser.newPage();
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
