// Keeps every file of the page, the music included, so that after one visit
// it loads and plays without the network. tools/web/make-offline fills in the
// list and the version (a digest of the files): a new build is a new cache.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'talvor-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(f) { return new Request(f, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return /^talvor-/.test(k) && k !== CACHE; })
                           .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

// The page's folder itself is its index.html.
self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  var scope = new URL(self.registration.scope);
  var key = url.pathname === scope.pathname ? new URL('index.html', scope).href : url.href.split('#')[0];
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(key, {ignoreSearch: true}).then(function(hit) { return hit || fetch(event.request); });
  }));
});
