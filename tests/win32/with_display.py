"""Runs a command on a private Xvfb (no window manager) and exits with its exit code.

usage: with_display.py WINE_PREFIX COMMAND...

The native window's tests need a display under wine; the machine running them may have none.
The prefix's server is restarted first, with its desktop on ours: a desktop that wine started
without a display (as the prefix's creation does) makes no windows.
"""

import os
import subprocess
import sys

import harness
import wine


def main():
    prefix, command = sys.argv[1], sys.argv[2:]
    with harness.Desktop() as desktop:
        wine.restart_server(prefix, desktop.display)
        environment = dict(os.environ)
        environment['DISPLAY'] = desktop.display
        try:
            return subprocess.run(command, env=environment, check=False).returncode
        finally:
            # The desktop started on this display goes with it; the next program finds the
            # server booted, without windows.
            wine.restart_server(prefix)


if __name__ == '__main__':
    sys.exit(main())
