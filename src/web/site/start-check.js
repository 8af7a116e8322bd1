// Says in the page why Kestrin did not start, when its program cannot be loaded or run: a blank
// page would tell the user nothing. Loaded first, before the program's script.
'use strict';
(function () {
  function show(reason) {
    const body = document.body;
    if (body === null) {
      document.addEventListener('DOMContentLoaded', () => show(reason));
      return;
    }
    if (body.classList.contains('ready')) return;
    const failure = document.getElementById('failure');
    failure.textContent = 'Kestrin could not start: ' + reason + ' Reload the page to try again. ' +
      'The browser must allow JavaScript and WebAssembly for this site.';
    failure.hidden = false;
  }
  // The program's script calls it when its module fails.
  window.kestrinStartFailed = show;
  // A script that could not be fetched; such errors reach the window only while capturing.
  window.addEventListener('error', (event) => {
    if (event.target instanceof HTMLScriptElement) show('its program could not be loaded.');
  }, true);
  if (typeof WebAssembly !== 'object') show('this browser runs no WebAssembly.');
})();
