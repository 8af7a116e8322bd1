"""A real Wayland compositor for end-to-end tests: weston on a harness Desktop.

weston runs with its X11 backend inside the desktop's Xvfb, so its output is one
X window at (0, 0) and xdotool's clicks and keys reach the Wayland client under
the pointer. It listens on a socket of its own in the desktop's private
XDG_RUNTIME_DIR and is started with --debug, so that `weston-debug scene-graph`
lists every top-level window with its title, app id, process and position.
With xwayland=True weston also listens for X clients and starts Xwayland only
when the first one connects, which its log records.
Standard library only; run with Debian's /usr/bin/python3.
"""

import os
import re
import subprocess

from harness import Started, wait_for

TOOLS = ('weston', 'weston-debug', 'wl-paste', 'wl-copy')
SOCKET = 'wayland-kestrin-test'

# No screen lock after idling, no on-screen keyboard popping up over text fields,
# no panel, no animations: the desktop is the windows under test as they are drawn.
CONFIG = """\
[core]
idle-time=0

[input-method]
path=

[shell]
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""

_CURSOR = re.compile(r"^\s*View \d+ \(role wl_pointer-cursor, ")
_VIEW = re.compile(r"^\s*View \d+ \(role xdg_toplevel, PID (\d+), .*?"
                   r"top-level window '(.*)' of (.*?), 0x[0-9a-f]+\):$")
_BOX = r'\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)'
_POSITION = re.compile(r'^\s*position: ' + _BOX)
_OPAQUE = re.compile(r'^\s*\[opaque: ' + _BOX + r'\]')


class Toplevel:
    """A top-level window as the compositor shows it; boxes are (x, y, x2, y2) on its output."""

    def __init__(self, pid, title, app_id):
        self.pid, self.title, self.app_id = pid, title, app_id
        self.frame = None   # with the title bar that Qt draws itself
        self.client = None  # the window's own area (its opaque region)

    def __repr__(self):
        return 'Toplevel(%r of %r, PID %d, frame %r)' % (self.title, self.app_id, self.pid,
                                                         self.frame)


def parse_cursor(text):
    """The box (x, y, x2, y2) of the pointer's cursor in a scene-graph dump, or None."""
    lines = text.splitlines()
    for number, line in enumerate(lines):
        if _CURSOR.match(line):
            for following in lines[number + 1:number + 4]:
                position = _POSITION.match(following)
                if position:
                    return tuple(int(v) for v in position.groups())
    return None


def parse_scene(text):
    """The xdg top-level windows in a scene-graph dump, topmost first."""
    toplevels = []
    current = None
    for line in text.splitlines():
        view = _VIEW.match(line)
        if view:
            current = Toplevel(int(view.group(1)), view.group(2), view.group(3))
            toplevels.append(current)
            continue
        if line.lstrip().startswith('View '):
            current = None
        if current is None:
            continue
        position = _POSITION.match(line)
        if position:
            current.frame = tuple(int(v) for v in position.groups())
        opaque = _OPAQUE.match(line)
        if opaque:
            current.client = tuple(int(v) for v in opaque.groups())
    for toplevel in toplevels:
        if toplevel.client is None:
            toplevel.client = toplevel.frame
    return toplevels


class Weston(Started):
    """weston on the desktop's Xvfb for the life of a with-block."""

    def __init__(self, desktop, xwayland=False):
        self.desktop = desktop
        self.xwayland = xwayland
        self.process = None
        self.log = None
        self.xwayland_display = None

    def start(self):
        # On a loaded machine weston's X11 backend now and then comes up with a pointer that
        # stays put and never follows the X pointer: every click of a test would then miss
        # its window. Such a weston is started anew.
        for _ in range(3):
            self._launch()
            if self._pointer_follows():
                return
            self.close()
        raise RuntimeError("three times weston's pointer did not follow the X pointer")

    def _launch(self):
        config = os.path.join(self.desktop.tmp, 'weston.ini')
        with open(config, 'w', encoding='utf-8') as file:
            file.write(CONFIG)
        self.log = os.path.join(self.desktop.tmp, 'weston.log')
        if os.path.exists(self.log):
            os.remove(self.log)  # a weston started anew tells its own display and clients
        width, height = self.desktop.screen.split('x')[:2]
        argv = ['weston', '--backend=x11-backend.so', '--use-pixman', '--socket=' + SOCKET,
                '--width=' + width, '--height=' + height, '--idle-time=0', '--debug',
                '--config=' + config, '--log=' + self.log]
        if self.xwayland:
            argv.append('--xwayland')
        self.process = self.desktop.spawn(argv, name='weston', env={'WAYLAND_DISPLAY': None},
                                          stderr=subprocess.DEVNULL)

        def ready():
            if not self.process.running():
                raise RuntimeError('weston exited at start:\n' + self.log_text())
            return self.scene_text() is not None and 'Output 0' in self.scene_text()

        wait_for(ready, 30, 'weston to show its output', interval=0.1)
        if self.xwayland:
            self.xwayland_display = wait_for(
                lambda: (re.findall(r'xserver listening on display (:\d+)', self.log_text())
                         or [None])[0], 30, 'weston to listen for X clients', interval=0.1)

    def _pointer_follows(self):
        """Whether weston's pointer goes where xdotool puts the X pointer, in its own scene."""
        for x, y in ((97, 89), (1153, 917)):
            self.desktop.xdotool('mousemove', x, y)

            def there(x=x, y=y):
                cursor = parse_cursor(self.scene_text() or '')
                return cursor is not None and cursor[0] <= x < cursor[2] and \
                    cursor[1] <= y < cursor[3]

            try:
                wait_for(there, 10, "weston's pointer at (%d, %d)" % (x, y), interval=0.1)
            except TimeoutError:
                return False
        return True

    def close(self):
        if self.process:
            self.desktop.forget(self.process)
            self.process = None

    # -- what a Wayland client sees ---------------------------------------

    @property
    def env(self):
        """Changes to the desktop's environment for a client of this compositor only."""
        return {'WAYLAND_DISPLAY': SOCKET, 'DISPLAY': None, 'QT_QPA_PLATFORM': None}

    def client_environment(self):
        environment = dict(self.desktop.env)
        environment.update(self.env)
        return {k: v for k, v in environment.items() if v is not None}

    def run(self, argv, timeout=10):
        return subprocess.run(argv, env=self.client_environment(), capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=timeout)

    # -- windows ----------------------------------------------------------

    def scene_text(self):
        try:
            result = self.run(['weston-debug', 'scene-graph'])
        except subprocess.TimeoutExpired:
            return None
        return result.stdout.decode(errors='replace') if result.returncode == 0 else None

    def toplevels(self, pid=None):
        text = self.scene_text() or ''
        return [t for t in parse_scene(text) if pid is None or t.pid == pid]

    def wait_toplevel(self, title, pid=None, timeout=30.0):
        """The top-level window with the title, once it is shown."""
        return wait_for(lambda: next((t for t in self.toplevels(pid)
                                      if t.title == title and t.frame), None),
                        timeout, 'a Wayland window titled %r' % title)

    def wait_no_toplevel(self, title, pid=None, timeout=15.0):
        wait_for(lambda: all(t.title != title for t in self.toplevels(pid)), timeout,
                 'no Wayland window titled %r' % title)

    # -- clipboard --------------------------------------------------------

    def clipboard(self):
        """The CLIPBOARD's text exactly as its owner offers it (bytes), or None."""
        try:
            result = self.run(['wl-paste', '--no-newline'], timeout=10)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout if result.returncode == 0 else None

    def set_clipboard(self, text):
        """Makes a wl-copy of ours own the CLIPBOARD until someone takes it over."""
        # In the foreground, so that it holds none of our pipes and stops with the desktop.
        owner = self.desktop.spawn(['wl-copy', '--foreground', '--', text], name='wl-copy',
                                   env=self.env, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.clipboard() == text.encode(), 10,
                 'the clipboard to hold %r' % text, interval=0.1)
        return owner

    # -- Xwayland ---------------------------------------------------------

    def log_text(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as log:
                return log.read()
        except OSError:
            return ''

    def xwayland_spawned(self):
        return 'Spawned Xwayland' in self.log_text()
