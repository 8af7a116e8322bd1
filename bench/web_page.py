#!/usr/bin/python3
"""Kestrin's site in headless Chromium: its weight, the time from navigation to a usable voltage
field against a bare page with one input (same run, same browser), and a click on Calculate to
the new row.

PYTHONPATH=tests/tools web_page.py SITE_FOLDER [LOADS]   (browser.py is the web tests' own)

Targets: under 600 KB before compression; ready within 2x the bare page; the click within one
frame (16 ms).
"""

import os
import statistics
import sys
import tempfile

import browser

BARE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>bare</title></head>
<body><input type="text" aria-label="Volts"></body></html>"""


def site_bytes(folder):
    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)}
    return sum(sizes.values()), sizes


def load_times(driver, url, script, loads):
    times = []
    for _ in range(loads):
        driver.get(url)
        times.append(driver.execute_async_script(script))
    return times


KESTRIN_READY = """
const done = arguments[0];
(function wait() {
  const mark = performance.getEntriesByName('kestrin-ready')[0];
  if (mark) done(mark.startTime); else setTimeout(wait, 5);
})();"""

BARE_READY = """
const done = arguments[0];
(function wait() {
  const entry = performance.getEntriesByType('navigation')[0];
  if (entry && entry.domContentLoadedEventEnd > 0) done(entry.domContentLoadedEventEnd);
  else setTimeout(wait, 5);
})();"""

# The fields, the Calculate button and the list's rows, and typing as the browser hands it over.
PAGE = """
const fields = Array.from(document.querySelectorAll('input'));
const button = Array.from(document.querySelectorAll('button'))
    .find((b) => b.computedName === 'Calculate');
const rows = document.querySelector('table').rows;
const type = (field, text) => field.dispatchEvent(new InputEvent('beforeinput',
    {inputType: 'insertText', data: text, cancelable: true, bubbles: true}));
"""

CLICK = PAGE + """
const done = arguments[0];
type(fields[0], '12');
type(fields[2], '4');
const before = rows.length;
const start = performance.now();
button.click();
const handled = performance.now() - start;
if (rows.length !== before + 1 && rows[rows.length - 1].cells[1].textContent !== '36') {
  done(null);
  return;
}
requestAnimationFrame(() => done([handled, performance.now() - start]));"""


# Results until the list holds `arguments[0]` rows, calculated in the page as fast as it goes.
FILL = PAGE + """
const [count, done] = arguments;
(function some() {
  for (let i = 0; i < 200 && rows.length < count; ++i) {
    type(fields[0], '12');
    type(fields[2], '4');
    button.click();
  }
  if (rows.length < count) setTimeout(some, 0); else done(rows.length);
})();"""


def clicks_at(driver, rows):
    """The medians of 30 clicks, in the handler and to the next frame, with the list at rows."""
    if rows:
        driver.set_script_timeout(1800)
        driver.execute_async_script(FILL, rows)
    clicks = [driver.execute_async_script(CLICK) for _ in range(30)]
    return (statistics.median(c[0] for c in clicks), statistics.median(c[1] for c in clicks))


def main():
    folder = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    total, sizes = site_bytes(folder)
    print("site: %d bytes (%s)" % (total, ", ".join("%s %d" % kv for kv in sorted(sizes.items()))))

    bare_folder = tempfile.mkdtemp(prefix="kestrin-bare-")
    with open(os.path.join(bare_folder, "index.html"), "w") as file:
        file.write(BARE)
    site, bare = browser.Site(folder), browser.Site(bare_folder)
    driver = browser.start_browser()
    try:
        # Alternating keeps both under the same conditions; the first load of each warms caches.
        kestrin_times, bare_times = [], []
        for _ in range(loads):
            kestrin_times += load_times(driver, site.url, KESTRIN_READY, 1)
            bare_times += load_times(driver, bare.url, BARE_READY, 1)
        k, b = statistics.median(kestrin_times[1:]), statistics.median(bare_times[1:])
        print("ready: Kestrin %.1f ms, bare page %.1f ms (median of %d), ratio %.2f (target <= 2)"
              % (k, b, loads - 1, k / b))

        driver.get(site.url)
        driver.execute_async_script(KESTRIN_READY)
        # Each calculation lays the whole table out again, so filling it costs the square of
        # the rows: 10,000 would take most of an hour, until the list's cost stops growing.
        for rows in (0, 1000, 2000):
            handled, framed = clicks_at(driver, rows)
            print("click on Calculate to the new row at %d rows: %.2f ms in the handler, %.2f ms"
                  " to the next frame (median of 30; target 16 ms)"
                  % (rows, handled, framed))
    finally:
        driver.quit()
        site.stop()
        bare.stop()


if __name__ == "__main__":
    main()
