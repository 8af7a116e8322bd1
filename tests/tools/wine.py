"""Wine for the tests: its settings (cmake/wine/environment, which the CTest emulator run.sh and
prefix.sh read too) and the test prefix's wine server, restarted between the window tests.

A program started under a server that has no background programs yet (services, plug and play,
the desktop) starts them as its own children; they live as long as the server and hold the
program's standard streams. When those are CTest's pipe, CTest waits on it until the server ends.
So every restart here boots those programs at once, on no stream of anyone's.
"""

import os
import subprocess

ENVIRONMENT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake',
                                'wine', 'environment')


def _read_environment():
    with open(ENVIRONMENT_FILE, encoding='utf-8') as settings:
        lines = [line.strip() for line in settings]
    return dict(line.split('=', 1) for line in lines if line and not line.startswith('#'))


WINE_ENVIRONMENT = _read_environment()
WINE = WINE_ENVIRONMENT['KESTRIN_WINE']
WINESERVER = WINE_ENVIRONMENT['KESTRIN_WINESERVER']


def environment(prefix, display=None):
    """The environment of a program in the prefix; its windows go to the given X display."""
    result = dict(os.environ, WINEPREFIX=prefix, **WINE_ENVIRONMENT)
    result.pop('WAYLAND_DISPLAY', None)
    if display:
        result['DISPLAY'] = display
    else:
        result.pop('DISPLAY', None)
    return result


def detached(argv, env):
    subprocess.run(argv, env=env, check=False, timeout=120, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def restart_server(prefix, display=None):
    """Ends the prefix's server with every program in it, and starts it again, kept alive and
    booted, its desktop on the given display (none: no windows until the next restart)."""
    env = environment(prefix, display)
    detached([WINESERVER, '-k'], env)
    detached([WINESERVER, '-w'], env)
    detached([WINESERVER, '-p'], env)
    detached([WINE, 'wineboot'], env)
