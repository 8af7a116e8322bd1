"""One end-to-end round trip through the built Kestrin under Xvfb, timed from outside:
type two values, click "Calculate", click "Copy to Clipboard", read the clipboard.

    PYTHONPATH=tests/tools /usr/bin/python3 bench/roundtrip.py <build-dir> [runs]

The time includes the X tools that play the user (one xdotool or xclip process
per step, and xdotool's own pause of about 100 ms after each click), as a
user's round trip includes their hands; the steps are listed to tell them apart.
"""

import os
import statistics
import sys
import time

import kestrin
from harness import Desktop, wait_for

STEPS = ('click voltage field, type', 'click resistance field, type', 'click "Calculate"',
         'click "Copy to Clipboard"', 'read the clipboard (until the row is in)')


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    kestrin.KESTRIN = os.path.join(build, 'Kestrin')
    if not os.access(kestrin.KESTRIN, os.X_OK):
        print('roundtrip.py: %s is not built' % kestrin.KESTRIN)
        return 0
    totals, steps = [], [[] for _ in STEPS]
    with Desktop(window_manager=True) as desktop:
        window = kestrin.Kestrin(desktop)
        for run in range(runs + 1):
            volt = str(run + 1)
            marks = [time.monotonic()]
            window.type_into('volt', volt)
            marks.append(time.monotonic())
            window.type_into('ohm', '4')
            marks.append(time.monotonic())
            window.calculate()
            marks.append(time.monotonic())
            desktop.click(*window.centre(kestrin.COPY))
            marks.append(time.monotonic())
            row = ('%s\t' % volt).encode()
            try:
                wait_for(lambda: (desktop.selection('clipboard') or b'\n').splitlines()[-1]
                         .startswith(row), 10, 'the new row on the clipboard', interval=0)
            except TimeoutError as error:
                print('roundtrip.py: %s' % error)
                return 1
            marks.append(time.monotonic())
            window.dismiss_message_box()
            if run:  # the first one warms up
                totals.append((marks[-1] - marks[0]) * 1000)
                for i in range(len(STEPS)):
                    steps[i].append((marks[i + 1] - marks[i]) * 1000)
        window.close()
    print('%-40s %10s %10s %10s   (%d runs)'
          % ('end-to-end round trip', 'median ms', 'min ms', 'max ms', runs))
    print('%-40s %10.1f %10.1f %10.1f' % ('type, calculate, copy, read', statistics.median(totals),
                                          min(totals), max(totals)))
    for name, values in zip(STEPS, steps):
        print('  %-38s %10.1f' % (name, statistics.median(values)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
