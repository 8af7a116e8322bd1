"""The test prefix's wine server, restarted between the window tests.

A program started under a server that has no background programs yet (services, plug and play,
the desktop) starts them as its own children; they live as long as the server and hold the
program's standard streams. When those are CTest's pipe, CTest waits on it until the server ends.
So every restart here boots those programs at once, on no stream of anyone's.
"""

import os
import subprocess

WINE = '/usr/lib/wine/wine64'
WINESERVER = '/usr/lib/wine/wineserver'
WINE_ENVIRONMENT = {'WINEARCH': 'win64', 'WINEDEBUG': '-all', 'WINEDLLOVERRIDES': 'mscoree,mshtml='}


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
