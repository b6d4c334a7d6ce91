// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser test, the benchmark and the screenshot share: puppeteer-core, a static
// server for build/web/dist on the loopback address that notes every request, the system's
// chromium, and the page's program driven key by key.
import http from 'node:http';
import fs from 'node:fs/promises';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const dist = process.env.VERDURE_WEB_DIST ?? path.join(root, 'build/web/dist');

// puppeteer-core as scripts/install-web-test-deps.sh installed it, in build/.
const nodePackages = path.join(root, 'build/web/node');
export const puppeteer = createRequire(path.join(nodePackages, 'package.json'))('puppeteer-core');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves the files of `folder` and nothing else; `requests` lists the paths asked for.
export async function startServer(folder = dist) {
  const requests = [];
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
    const file = path.join(folder, name);
    const type = types[path.extname(file)];
    if (!type || path.dirname(file) !== folder) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await fs.readFile(file);
      response.writeHead(200, {'Content-Type': type, 'Content-Length': body.length,
                               'Cache-Control': 'no-store'}).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export async function launchBrowser() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});
}

// A new tab whose requests all reach the server: the page's service worker, once one
// visit installed it, would answer them from its cache; only the offline test wants that.
export async function newPage(browser, {serviceWorker = false} = {}) {
  const page = await browser.newPage();
  if (!serviceWorker) await page.setBypassServiceWorker(true);
  return page;
}

// Opens the page in a viewport that shows the canvas at 1:1 or larger and waits until the
// program waits on its first screen.
export async function openPage(browser, url, viewport = {width: 1024, height: 768}) {
  const page = await newPage(browser);
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForKeyWait(page);
  return page;
}

// Until the program waits for a key.
export async function waitForKeyWait(page) {
  await page.waitForFunction(() => globalThis.Module?.page?.waitingForKey === true,
                             {timeout: 10000});
}

// Types `keys` (puppeteer's names), each once the program waits for it, and waits for the
// program to wait again, unless the keys end it.
export async function typeKeys(page, keys, {ending = false} = {}) {
  for (const key of keys) {
    await waitForKeyWait(page);
    await page.keyboard.press(key);
  }
  if (!ending) await waitForKeyWait(page);
}

// The program's frame as the page holds it before scaling it onto the screen: R, G, B, A
// bytes, and its width.
export async function canvasPixels(page) {
  const {width, data} = await page.evaluate(() => {
    const canvas = Module.page.frame;
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return {width: image.width, data: Array.from(image.data)};
  });
  return {width, data: Uint8Array.from(data)};
}
