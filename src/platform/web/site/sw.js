// Keeps the page's own files, so that it opens without a network after its
// first visit. The list of files is written in at build time.
'use strict';

const ZV_CACHE = 'zelvora-@ZELVORA_WEB_VERSION@';
const ZV_FILES = [@ZELVORA_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(ZV_CACHE)
      .then((cache) => cache.addAll(ZV_FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== ZV_CACHE)
          .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page's own files from the cache at once; each is fetched again
// behind it, so that the next visit has what the server has now. Nothing
// from another origin is ever asked for.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(ZV_CACHE).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((kept) => {
        const fresh = fetch(event.request).then((response) => {
          if (response.ok) cache.put(event.request, response.clone());
          return response;
        });
        if (!kept) return fresh;
        event.waitUntil(fresh.catch(() => {}));  // offline: the kept one
        return kept;
      })));
});
