// The service worker keeps the site for a reload without network (sw.js).
'use strict';
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
