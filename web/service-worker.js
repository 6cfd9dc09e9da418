// Keeps this build's files for offline play. Its files are named by their content, so they are served
// from the cache once kept; the page itself is asked of the network first, so the next visit after a new
// build gets the new page, whose new files this worker's successor keeps in place of the old ones.
"use strict";
const VERSION = "sweet-bounce-{{VERSION}}";
const FILES = {{FILES}};
const PAGE = "./";

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(VERSION).then(function (cache) {
    return cache.addAll([PAGE, "manifest.webmanifest"].concat(FILES));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== VERSION; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function fromNetworkFirst(request, key) {
  return fetch(request).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(VERSION).then(function (cache) { cache.put(key, copy); });
    }
    return response;
  }, function () {
    return caches.match(key, { cacheName: VERSION }).then(function (kept) {
      return kept || Response.error();
    });
  });
}

self.addEventListener("fetch", function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" || name === "" || name === "index.html")
    return event.respondWith(fromNetworkFirst(request, PAGE));
  if (FILES.indexOf(name) < 0) return event.respondWith(fromNetworkFirst(request, request));
  event.respondWith(caches.match(name, { cacheName: VERSION }).then(function (kept) {
    return kept || fetch(request);
  }));
});
