"""Start-up of Kestrin on Wayland against a bare Qt 6 Widgets window in the same compositor:
time from exec until the compositor shows the first top-level window, and resident memory one
second after that; medians of several runs, both programs alternating.

    PYTHONPATH=tests/tools /usr/bin/python3 bench/wayland_startup.py <build-dir> [runs]

The compositor is weston in a private Xvfb (tests/tools/compositor.py). The window is seen by
polling `weston-debug scene-graph`; the median time of one poll is printed as the resolution.
"""

import os
import statistics
import sys
import time

from compositor import Weston
from harness import Desktop, require_tools, wait_for

PROGRAMS = (('bare Qt window', 'bench/kestrin-bare-window', 'Bare Qt Window'),
            ('Kestrin', 'Kestrin', 'Kestrin Calculater'))


def resident_kb(pid):
    with open('/proc/%d/status' % pid, encoding='ascii') as status:
        for line in status:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


def measure(weston, path, title, polls):
    process = weston.desktop.spawn([path], env=weston.env)
    start = time.monotonic()

    def shown():
        before = time.monotonic()
        found = any(t.title == title and t.frame for t in weston.toplevels(process.pid))
        polls.append(time.monotonic() - before)
        return found

    wait_for(shown, 60, 'the window %r' % title, interval=0)
    elapsed = time.monotonic() - start
    time.sleep(1)
    rss = resident_kb(process.pid)
    weston.desktop.forget(process)
    return elapsed * 1000, rss / 1024


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    paths = [os.path.join(build, p[1]) for p in PROGRAMS]
    missing = [p for p in paths if not os.access(p, os.X_OK)] + require_tools('weston', 'Xvfb')
    if missing:
        print('wayland_startup.py: not available: ' + ', '.join(missing))
        return 0
    results = {name: ([], []) for name, _, _ in PROGRAMS}
    polls = []
    with Desktop() as desktop, Weston(desktop) as weston:
        for run in range(runs + 1):  # the first run of each warms the caches and is dropped
            for (name, _, title), path in zip(PROGRAMS, paths):
                ms, mb = measure(weston, path, title, polls)
                if run:
                    results[name][0].append(ms)
                    results[name][1].append(mb)
    print('%-22s %12s %12s   (median of %d runs, weston 10)' % ('program', 'shown (ms)',
                                                                'RSS (MB)', runs))
    medians = {}
    for name, (times, sizes) in results.items():
        medians[name] = statistics.median(times)
        print('%-22s %12.1f %12.1f' % (name, medians[name], statistics.median(sizes)))
    print('ratio Kestrin / bare: %.2fx   (resolution: one poll of %.1f ms)' % (
        medians['Kestrin'] / medians['bare Qt window'], statistics.median(polls) * 1000))
    return 0


if __name__ == '__main__':
    sys.exit(main())
