"""A private X desktop for end-to-end tests: drives programs from outside, as a user would.

Desktop starts Xvfb on a display it picks itself, optionally a window manager
(openbox) and an accessibility bus, starts programs with a clean environment,
and finds, types, clicks, reads the clipboard and takes screenshots with the
usual X11 tools. Closing it ends every process it started, also on failure.
Standard library only; run with Debian's /usr/bin/python3.
"""

import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ATSPI_LAUNCHER = '/usr/libexec/at-spi-bus-launcher'
OPENBOX_RC = '/etc/xdg/openbox/rc.xml'
# Debian's interpreter has pyatspi; another python3 first on PATH may not.
SYSTEM_PYTHON = '/usr/bin/python3'


def wait_for(predicate, timeout=5.0, what='the condition', interval=0.02):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError('waited %.1f s in vain for %s' % (timeout, what))
        time.sleep(interval)


class Image:
    """An RGB picture of the screen, read from ImageMagick's PPM output."""

    def __init__(self, ppm):
        # P6 header: magic, width, height, maxval, each separated by white space.
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b'#':
                pos = ppm.index(b'\n', pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b'P6' or int(fields[3]) != 255:
            raise ValueError('not an 8-bit PPM picture')
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:pos + 1 + 3 * self.width * self.height]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def luminance(self, x, y):
        r, g, b = self.pixel(x, y)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b


class Process:
    """A program started by the desktop, in its own process group."""

    def __init__(self, popen, name):
        self.popen = popen
        self.name = name

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout=5.0):
        return self.popen.wait(timeout)

    def stop(self):
        if self.running():
            for sig, grace in ((signal.SIGTERM, 2.0), (signal.SIGKILL, 5.0)):
                try:
                    os.killpg(self.popen.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    self.popen.wait(grace)
                    break
                except subprocess.TimeoutExpired:
                    continue
        else:
            # The group may outlive its leader (a child it forked).
            try:
                os.killpg(self.popen.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        for stream in (self.popen.stdin, self.popen.stdout, self.popen.stderr):
            if stream:
                stream.close()


class Started:
    """A context that start()s on entry and close()s on exit, also when start() fails half-way."""

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()


class Desktop(Started):
    """Xvfb, and on request openbox and an AT-SPI bus, for the life of a with-block."""

    def __init__(self, window_manager=False, accessibility=False, screen='1280x1024x24'):
        self.window_manager = window_manager
        self.accessibility = accessibility
        self.screen = screen
        self.processes = []
        self.env = None
        self.display = None
        self.tmp = None
        self._mapped_characters = set()

    # -- life cycle -------------------------------------------------------

    def start(self):
        self.tmp = tempfile.mkdtemp(prefix='kestrin-e2e-')
        runtime = os.path.join(self.tmp, 'run')
        os.mkdir(runtime, 0o700)
        self.display = ':%d' % self._start_xvfb()
        # Nothing of the caller's environment: programs see a plain desktop session.
        self.env = {
            'DISPLAY': self.display,
            'QT_QPA_PLATFORM': 'xcb',
            'XDG_RUNTIME_DIR': runtime,
            'HOME': self.tmp,
            'LANG': 'C.UTF-8',
            'PATH': '/usr/bin:/bin',
        }
        if self.accessibility:
            self._start_accessibility()
        if self.window_manager:
            self.spawn(['openbox', '--sm-disable', '--config-file', self._openbox_config()],
                       name='openbox')
            wait_for(lambda: b'window id' in self.run(
                ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], check=False).stdout,
                what='openbox to manage the screen')
            self._settle_keyboard()

    def close(self):
        """Ends every process started here, newest first, Xvfb last."""
        while self.processes:
            self.processes.pop().stop()
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def _settle_keyboard(self):
        """Sends the desktop's first key before any test does.

        The first key sent moves the core keyboard to XTEST's device, and the server
        tells clients that the keymap changed. Openbox then drops its key grabs and
        takes them again; a key pressed in between reaches the focused window instead,
        so a test's first Alt+F4 could be lost. Openbox answers a desktop switch only
        after it has handled the events before it, so two switches mark the grabs as
        back in place.
        """
        self.key('shift')
        for desktop in (1, 0):
            self.xdotool('set_desktop', desktop)
            wait_for(lambda: self.xdotool('get_desktop').strip() == str(desktop),
                     what='openbox to switch to desktop %d' % desktop)

    def _openbox_config(self):
        """Debian's openbox configuration without its clicks on client windows.

        Openbox grabs every click on a window to focus and raise it before letting
        it through; without that the click reaches the program straight, in order
        with the keys that follow. Qt asks for focus on a click itself, and
        openbox still focuses new windows.
        """
        with open(OPENBOX_RC, encoding='utf-8') as rc:
            config = rc.read()
        config, found = re.subn(r'<context name="Client">.*?</context>',
                                '<context name="Client"></context>', config, flags=re.S)
        if found != 1:
            raise RuntimeError('unexpected layout of ' + OPENBOX_RC)
        path = os.path.join(self.tmp, 'openbox-rc.xml')
        with open(path, 'w', encoding='utf-8') as rc:
            rc.write(config)
        return path

    def _start_xvfb(self):
        # -displayfd: Xvfb picks a free display and writes its number to the pipe;
        # other X servers may run on this machine.
        read_end, write_end = os.pipe()
        try:
            popen = subprocess.Popen(
                ['Xvfb', '-displayfd', str(write_end), '-screen', '0', self.screen,
                 '-nolisten', 'tcp', '-noreset'],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, start_new_session=True)
            self.processes.append(Process(popen, 'Xvfb'))
            os.close(write_end)
            write_end = None
            number = b''
            deadline = time.monotonic() + 10
            while not number.endswith(b'\n'):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise TimeoutError('Xvfb did not report its display')
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError('Xvfb exited at start (code %s)' % popen.wait())
                number += chunk
            return int(number)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _start_accessibility(self):
        bus = self.spawn(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                         name='dbus-daemon', stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
        ready = select.select([bus.popen.stdout], [], [], 10)[0]
        address = bus.popen.stdout.readline().decode().strip() if ready else ''
        if not address:
            raise RuntimeError('dbus-daemon gave no address')
        self.env['DBUS_SESSION_BUS_ADDRESS'] = address
        self.env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
        self.spawn([ATSPI_LAUNCHER, '--launch-immediately'], name='at-spi-bus-launcher',
                   stderr=subprocess.DEVNULL)
        wait_for(lambda: self.run(
            ['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
             'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
             'string:IsEnabled', 'variant:boolean:true'], check=False).returncode == 0,
            what='the accessibility bus')

    # -- processes --------------------------------------------------------

    def spawn(self, argv, name=None, env=None, stdin=subprocess.DEVNULL,
              stdout=subprocess.DEVNULL, stderr=None):
        """Starts a program on the desktop; it is ended when the desktop closes.

        env adds to the desktop's environment; a value of None removes the variable.
        """
        environment = dict(self.env or {})
        environment.update(env or {})
        environment = {k: v for k, v in environment.items() if v is not None}
        popen = subprocess.Popen(argv, env=environment, stdin=stdin, stdout=stdout,
                                 stderr=stderr, start_new_session=True)
        process = Process(popen, name or os.path.basename(argv[0]))
        self.processes.append(process)
        return process

    def forget(self, process):
        """Stops a process before the desktop closes."""
        process.stop()
        if process in self.processes:
            self.processes.remove(process)

    def run(self, argv, input=None, timeout=10, check=True):
        """Runs a short tool on the desktop and returns its completed process (bytes)."""
        result = subprocess.run(argv, env=self.env, input=input, capture_output=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError('%s failed (%d): %s' % (
                ' '.join(argv), result.returncode, result.stderr.decode(errors='replace')))
        return result

    # -- windows ----------------------------------------------------------

    def xdotool(self, *args):
        return self.run(['xdotool'] + [str(a) for a in args]).stdout.decode()

    def windows(self, name, pid=None):
        """Ids of the mapped windows whose whole title matches the regular expression."""
        argv = ['xdotool', 'search', '--onlyvisible']
        if pid is not None:
            argv += ['--pid', str(pid)]
        # The pattern must be the last argument; search is case-insensitive.
        result = self.run(argv + ['--name', name], check=False)
        found = [int(w) for w in result.stdout.split()]
        pattern = re.compile(name)
        return [w for w in found if pattern.fullmatch(self.window_name(w) or '')]

    # A loaded machine can take many seconds to start a program; the limit only bounds a failure.
    def wait_window(self, name, pid=None, timeout=30.0):
        return wait_for(lambda: (self.windows(name, pid) or [None])[0], timeout,
                        'a window named %r' % name)

    def active_window(self):
        """The window that has the input focus, as the window manager says, or None."""
        result = self.run(['xdotool', 'getactivewindow'], check=False)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def wait_no_window(self, name, timeout=5.0):
        wait_for(lambda: not self.windows(name), timeout, 'no window named %r' % name)

    def window_name(self, window):
        result = self.run(['xdotool', 'getwindowname', str(window)], check=False)
        return result.stdout.decode().rstrip('\n') if result.returncode == 0 else None

    def geometry(self, window, frame=False):
        """(x, y, width, height) of a window's inside, or with the window manager's frame."""
        info = self.run(['xwininfo', '-id', str(window)]).stdout.decode()

        def field(label):
            return int(re.search(r'%s:\s+(-?\d+)' % label, info).group(1))

        x, y = field('Absolute upper-left X'), field('Absolute upper-left Y')
        width, height = field('Width'), field('Height')
        if frame:
            extents = self.run(['xprop', '-id', str(window), '_NET_FRAME_EXTENTS'],
                               check=False).stdout.decode()
            numbers = [int(n) for n in re.findall(r'\d+', extents.partition('=')[2])]
            if len(numbers) == 4:
                left, right, top, bottom = numbers
                x, y, width, height = x - left, y - top, width + left + right, height + top + bottom
        return x, y, width, height

    # -- input ------------------------------------------------------------

    def click(self, x, y, button=1):
        # mousemove --sync can hang when the pointer is already there, and click
        # pauses 100 ms; X delivers the move, the button and later keys in order
        # (the openbox here grabs no clicks, see _openbox_config).
        self.xdotool('mousemove', x, y, 'mousedown', button, 'mouseup', button)

    def map_characters(self, characters):
        """Puts characters outside the keymap on free key codes, before a program starts.

        Otherwise xdotool remaps a key for each such character while typing, and a
        client that is still reloading its keymap loses that key or the next ones.
        """
        table = self.run(['xmodmap', '-pke']).stdout.decode()
        free = [int(m.group(1)) for m in re.finditer(r'^keycode\s+(\d+) =\s*$', table, re.M)]
        mapped = set(re.findall(r'\bU([0-9A-F]{4,6})\b', table))
        expressions = []
        for char in dict.fromkeys(characters):
            code = '%04X' % ord(char)
            if char.isascii() or code in mapped:
                continue
            if not free:
                raise RuntimeError('no free key code left for %r' % char)
            expressions += ['-e', 'keycode %d = U%s' % (free.pop(), code)]
            self._mapped_characters.add(char)
        if expressions:
            self.run(['xmodmap'] + expressions)

    def type(self, text):
        slow = any(not c.isascii() and c not in self._mapped_characters for c in text)
        # A character outside the keymap makes xdotool remap a key first, and the
        # client loses it when the next event comes too soon after the remap.
        self.xdotool('type', '--delay', 50 if slow else 12, '--', text)

    def key(self, *keys):
        self.xdotool('key', '--delay', 20, *keys)

    # -- selections -------------------------------------------------------

    def selection(self, which='clipboard'):
        """The UTF-8 text of an X selection as bytes, or None when nobody offers one."""
        result = self.run(['xclip', '-o', '-selection', which, '-t', 'UTF8_STRING'],
                          check=False, timeout=5)
        return result.stdout if result.returncode == 0 else None

    def wait_selection(self, expected, which='clipboard', timeout=5.0):
        """Waits until the selection holds expected (bytes); returns what it held last."""
        seen = [None]

        def holds():
            seen[0] = self.selection(which)
            return seen[0] == expected

        try:
            wait_for(holds, timeout, 'the %s selection to hold %r' % (which, expected))
        except TimeoutError:
            pass
        return seen[0]

    def set_selection(self, text, which='primary'):
        """Makes an xclip of ours own the selection with text until someone takes it over."""
        # xclip forks and keeps captured pipes open unless it stays in the
        # foreground (-quiet) with no pipe of ours but its stdin.
        owner = self.spawn(['xclip', '-quiet', '-selection', which, '-i'], name='xclip',
                           stdin=subprocess.PIPE, stderr=subprocess.DEVNULL)
        owner.popen.stdin.write(text.encode())
        owner.popen.stdin.close()
        owner.popen.stdin = None
        wait_for(lambda: self.selection(which) == text.encode(), 5,
                 'the %s selection to hold %r' % (which, text))
        return owner

    # -- pictures ---------------------------------------------------------

    def screenshot(self):
        return Image(self.run(['import', '-window', 'root', '-depth', '8', 'ppm:-'],
                              timeout=20).stdout)

    def save_png(self, path, box):
        """Saves the screen area box = (x, y, width, height) as a PNG file."""
        x, y, w, h = box
        self.run(['import', '-window', 'root', '-crop', '%dx%d+%d+%d' % (w, h, x, y),
                  '+repage', 'png:' + os.path.abspath(path)], timeout=20)

    # -- accessibility ----------------------------------------------------

    def accessible_tree(self, application):
        """The AT-SPI tree of an application as nested dicts (see atspi_dump.py)."""
        if not self.accessibility:
            raise RuntimeError('this desktop has no accessibility bus')
        result = self.run([SYSTEM_PYTHON, os.path.join(HERE, 'atspi_dump.py'), application],
                          timeout=30, check=False)
        if result.returncode != 0:
            raise RuntimeError('reading the accessibility tree failed: '
                               + result.stderr.decode(errors='replace'))
        return json.loads(result.stdout)


def find_accessibles(node, role=None, name=None):
    """Every node of an accessible tree with the given role and name, depth first."""
    found = []
    if (role is None or node['role'] == role) and (name is None or node['name'] == name):
        found.append(node)
    for child in node.get('children', []):
        found.extend(find_accessibles(child, role, name))
    return found


def require_tools(*tools):
    """Names of the tools missing from PATH (empty when all are there)."""
    return [t for t in tools if shutil.which(t) is None]


if __name__ == '__main__':
    sys.exit('harness.py is a module; run the test_*.py files')
