// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps the page's files, so that after one visit the page
// opens without a network and can be installed. Its cache is named after the files' own
// hash, written in when the page is built (service_worker.cmake copies this file with the
// hash in place of the name below), so a new build fills a new cache and drops the old.
'use strict';

const cacheName = 'verdure-@VERDURE_PAGE_HASH@';
const files = ['./', 'verdure.js', 'verdure.wasm', 'manifest.webmanifest', 'verdure.svg',
               'verdure-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
                      .then((cache) => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== cacheName)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The kept file, else the network's. index.html is the folder's own page.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const kept = url.pathname === `${scope.pathname}index.html` ? new Request(scope.href) : event.request;
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(kept, {ignoreSearch: true}))
                        .then((response) => response ?? fetch(event.request)));
});
