// Keeps the page's own files, so that it opens without a network after its
// first visit, and answers every one of them from its cache at once. The
// list of files and a digest of their contents are written in at build
// time: a new build is a new worker (the browser compares this script on
// each visit), which fetches the new files and drops the old cache, so
// that the next visit has what the server has now.
'use strict';

const ZV_CACHE = 'zelvora-@ZELVORA_WEB_VERSION@-@ZELVORA_WEB_DIGEST@';
const ZV_FILES = [@ZELVORA_WEB_FILES@];

self.addEventListener('install', (event) => {
  // From the server, past the browser's own cache, which may hold the
  // files of the build before.
  event.waitUntil(caches.open(ZV_CACHE)
      .then((cache) => cache.addAll(
          ZV_FILES.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== ZV_CACHE)
          .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// One look-up in the cache and no request behind it: the files change only
// with the worker. Anything the cache lacks comes from the server; nothing
// from another origin is ever asked for.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' ||
      new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.match(request, {cacheName: ZV_CACHE,
                                           ignoreSearch: true})
      .then((kept) => kept || fetch(request)));
});
