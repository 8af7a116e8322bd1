"""Runs a command on a private Xvfb (no window manager) and exits with its exit code.

usage: with_display.py WINE_PREFIX COMMAND...

The native window's tests need a display under wine; the machine running them may have none.
The prefix's server is restarted first: a desktop that wine started without a display (as the
prefix's creation does) makes no windows, and the next program starts a new one on ours.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import harness  # noqa: E402


def wineserver(prefix, *options):
    environment = dict(os.environ, WINEPREFIX=prefix)
    # No pipe of ours: a server kept alive would hold it open.
    subprocess.run(['/usr/lib/wine/wineserver'] + list(options), env=environment, check=False,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


def main():
    prefix, command = sys.argv[1], sys.argv[2:]
    wineserver(prefix, '-k')
    wineserver(prefix, '-w')
    with harness.Desktop() as desktop:
        environment = dict(os.environ)
        environment['DISPLAY'] = desktop.display
        try:
            return subprocess.run(command, env=environment, check=False).returncode
        finally:
            # The desktop started on this display goes with it; the next program starts afresh.
            wineserver(prefix, '-k')
            wineserver(prefix, '-w')
            wineserver(prefix, '-p')


if __name__ == '__main__':
    sys.exit(main())
