// Keeps the page's own files, so that it opens without a network after its
// first visit (and the workbook reader's, once it is first used), and
// answers every one of them at once, with no request. The
// list of files and a digest of their contents are written in at build
// time: a new build is a new worker (the browser compares this script on
// each visit), which fetches the new files and drops the old cache, so
// that the next visit has what the server has now.
'use strict';

const ZV_CACHE = 'zelvora-@ZELVORA_WEB_VERSION@-@ZELVORA_WEB_DIGEST@';
const ZV_FILES = [@ZELVORA_WEB_FILES@];
// Files that a first visit does not need (the workbook module), kept once
// the page first asks for them: each address with its content's SHA-256.
const zvLater = new Map([@ZELVORA_WEB_LATER@]
    .map(([file, sum]) => [new URL(file, self.location).href, sum]));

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

// The files change only with the worker, so each is read from the cache
// once and then answered from the worker's memory while it runs (a look-up
// in the cache costs more than the network's "not modified" from the
// browser's cache). Anything the cache lacks comes from the server; nothing
// from another origin is ever asked for.
const zvHeld = new Map();  // address without its query: its file, or null

function zvAnswer(request) {
  const address = new URL(request.url);
  address.search = '';
  let held = zvHeld.get(address.href);
  if (!held) {
    held = caches.match(request, {cacheName: ZV_CACHE, ignoreSearch: true})
        .then((kept) => kept && kept.arrayBuffer().then((body) => ({
          body: body,
          init: {status: kept.status, statusText: kept.statusText,
                 headers: kept.headers},
        })))
        .catch(() => {
          zvHeld.delete(address.href);  // read again next time
          return null;
        });
    zvHeld.set(address.href, held);
  }
  return held.then((file) => file ? new Response(file.body, file.init) :
                                    zvFetch(request, address.href));
}

// A file kept later comes from the server, checked with it past the
// browser's cache (which may hold the build before), and is kept in this
// build's cache, to be read from there next time.
function zvFetch(request, address) {
  const sum = zvLater.get(address);
  if (sum === undefined) return fetch(request);
  return fetch(request, {cache: 'no-cache'}).then((response) => {
    if (response.ok) zvKeep(address, sum, response.clone());
    return response;
  });
}

// Only this build's file is kept: a server that already has the next build
// would otherwise fill this build's cache with files of two builds, which
// would be answered, mixed, while this worker runs, offline too. A cache
// that is gone was dropped by a newer worker: opening it would make it
// again, kept unread until the build after that one drops it.
function zvKeep(address, sum, response) {
  response.arrayBuffer()
      .then((body) => crypto.subtle.digest('SHA-256', body).then((digest) => {
        const hex = [...new Uint8Array(digest)]
            .map((b) => b.toString(16).padStart(2, '0')).join('');
        return hex === sum && caches.has(ZV_CACHE).then((there) => there &&
            caches.open(ZV_CACHE).then((cache) => cache.put(address,
                new Response(body, {status: response.status,
                                    statusText: response.statusText,
                                    headers: response.headers}))));
      }))
      .then(() => zvHeld.delete(address), () => {});
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' ||
      new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(zvAnswer(request));
});
