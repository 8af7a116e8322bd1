"""Runs a command on a private Xvfb (no window manager) and exits with its exit code.

The native window's tests need a display under wine; the machine running them may have none.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import harness  # noqa: E402


def main():
    with harness.Desktop() as desktop:
        environment = dict(os.environ)
        environment['DISPLAY'] = desktop.display
        return subprocess.run(sys.argv[1:], env=environment, check=False).returncode


if __name__ == '__main__':
    sys.exit(main())
