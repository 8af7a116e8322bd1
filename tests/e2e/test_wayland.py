"""Kestrin on a real Wayland compositor, and without any display at all.

    KESTRIN=build/Kestrin \
    KESTRIN_DESKTOP_FILE=resources/desktop/io.github.kestrin.Kestrin.desktop \
        PYTHONPATH=tests/tools /usr/bin/python3 tests/e2e/test_wayland.py

weston runs inside the test's own Xvfb (see compositor.py); the test starts and
stops it. Kestrin must run there natively, on the platform Qt itself picks, with
the desktop entry's id as its app id, and must never wake the compositor's
Xwayland by connecting to an X display that Qt does not use.
"""

import os
import subprocess
import tempfile
import unittest

import compositor
from compositor import Weston
from harness import Desktop, require_tools, wait_for
from kestrin import APP_TITLE, CALCULATE, COPY, FIELDS, KESTRIN, WINDOW_TITLE, export_text

DESKTOP_FILE = os.environ.get('KESTRIN_DESKTOP_FILE',
                              'resources/desktop/io.github.kestrin.Kestrin.desktop')
APP_ID = os.path.basename(DESKTOP_FILE)[:-len('.desktop')]
PLATFORM_PROBE = os.environ.get('KESTRIN_PLATFORM_PROBE',
                                'build/tests/e2e/kestrin-test-platform-probe')
TOOLS = ('Xvfb', 'xdotool', 'xprop', 'import') + compositor.TOOLS

# Qt draws its own title bar on Wayland; its close button, from the top-right
# corner of the window's own area.
CLOSE_BUTTON = (-14, -16)


def missing_tools(*extra):
    missing = require_tools(*(TOOLS + extra))
    if not os.access(KESTRIN, os.X_OK):
        missing.append(KESTRIN)
    if not os.path.isfile(DESKTOP_FILE):
        missing.append(DESKTOP_FILE)
    return missing


def unused_x_display():
    """An X display that no server listens on: a stale DISPLAY."""
    for number in range(4711, 4811):
        if not any(os.path.exists(p % number) for p in ('/tmp/.X11-unix/X%d', '/tmp/.X%d-lock')):
            return ':%d' % number
    raise RuntimeError('no unused X display number')


def desktop_entry_key(key):
    with open(DESKTOP_FILE, encoding='utf-8') as entry:
        for line in entry:
            name, _, value = line.rstrip('\n').partition('=')
            if name == key:
                return value
    return None


class WaylandKestrin:
    """One Kestrin started on the compositor with changes to the client environment."""

    def __init__(self, weston, env=None):
        self.weston = weston
        self.desktop = weston.desktop
        descriptor, self.stderr_path = tempfile.mkstemp(prefix='kestrin-', suffix='.stderr',
                                                        dir=self.desktop.tmp)
        os.close(descriptor)
        environment = dict(weston.env)
        environment.update(env or {})
        with open(self.stderr_path, 'wb') as stderr:
            self.process = self.desktop.spawn([KESTRIN], name='Kestrin', env=environment,
                                              stderr=stderr)
        self.window = None
        self.refresh()

    def refresh(self):
        """Reads the window's place once two readings in a row agree."""
        last = [None]

        def settled():
            if not self.process.running():
                raise AssertionError('Kestrin exited with code %d: %s' % (
                    self.process.popen.returncode, self.stderr()))
            now = next((t for t in self.weston.toplevels(self.process.pid)
                        if t.title == WINDOW_TITLE and t.frame), None)
            before, last[0] = last[0], now
            return now if now and before and (now.frame, now.client) == (
                before.frame, before.client) else None

        self.window = wait_for(settled, 30, 'a Wayland window titled %r' % WINDOW_TITLE,
                               interval=0.05)

    def stop(self):
        self.desktop.forget(self.process)

    def stderr(self):
        with open(self.stderr_path, encoding='utf-8', errors='replace') as stderr:
            return stderr.read()

    def centre(self, box):
        left, top, width, height = box
        return self.window.client[0] + left + width // 2, self.window.client[1] + top + height // 2

    def click(self, box):
        self.desktop.click(*self.centre(box))

    def type_into(self, quantity, text):
        self.click(FIELDS[quantity])
        self.desktop.type(text)

    def paste_into(self, quantity, text):
        """Puts text on the clipboard and pastes it with Shift+Insert."""
        owner = self.weston.set_clipboard(text)
        self.click(FIELDS[quantity])
        self.desktop.key('shift+Insert')
        return owner

    def message_box(self):
        return self.weston.wait_toplevel(APP_TITLE, self.process.pid)

    def drawn(self, box):
        """A picture of the screen once the box's message (light text) is on it."""
        def picture():
            shot = self.desktop.screenshot()
            return shot if pixels(shot, box.client, bright) > 20 else None

        return wait_for(picture, 15, 'the message box to be drawn', interval=0.1)

    def dismiss(self, box):
        # The clipboard tools take the keyboard focus for a moment: give it back to the box.
        self.desktop.click(box.client[0] + 8, box.client[1] + 8)
        self.desktop.key('Return')
        self.weston.wait_no_toplevel(APP_TITLE, self.process.pid)

    def close(self):
        """Closes the window with its close button; returns the exit code."""
        self.refresh()
        x2, y = self.window.client[2], self.window.client[1]
        self.desktop.click(x2 + CLOSE_BUTTON[0], y + CLOSE_BUTTON[1])
        self.weston.wait_no_toplevel(WINDOW_TITLE, self.process.pid)
        return self.process.wait(30)


def pixels(picture, box, test):
    """How many of every other pixel of the box (x, y, x2, y2) pass the test on (r, g, b)."""
    x, y, x2, y2 = box
    return sum(test(picture.pixel(px, py)) for py in range(y, y2, 2) for px in range(x, x2, 2))


def reddish(rgb):
    return rgb[0] > 170 and rgb[1] < 90 and rgb[2] < 90


def bright(rgb):
    return min(rgb) > 150


class CompositorTestCase(unittest.TestCase):
    xwayland = False

    @classmethod
    def setUpClass(cls):
        missing = missing_tools(*(('Xwayland',) if cls.xwayland else ()))
        if missing:
            # `make test` installs the tools; a run without them must not pass quietly.
            raise RuntimeError('not available: ' + ', '.join(missing))
        cls.desktop = Desktop().__enter__()
        try:
            cls.weston = Weston(cls.desktop, xwayland=cls.xwayland).__enter__()
        except BaseException:
            cls.desktop.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.weston.close()
        cls.desktop.close()

    def start(self, env=None):
        kestrin = WaylandKestrin(self.weston, env)
        self.addCleanup(kestrin.stop)
        return kestrin

    def assertNativeAndCloses(self, kestrin):
        window = kestrin.window
        self.assertEqual(APP_ID, window.app_id)
        # The compositor places the window, wholly on its output.
        x, y, x2, y2 = window.frame
        self.assertTrue(0 <= x < x2 <= 1280 and 0 <= y < y2 <= 1024, window)
        self.assertEqual([], self.desktop.windows('.*Kestrin.*', pid=kestrin.process.pid),
                         'an X window of Kestrin')
        self.assertEqual(0, kestrin.close())
        self.assertEqual('', kestrin.stderr())


class OnWayland(CompositorTestCase):

    def test_starts_natively_wherever_qt_picks_wayland(self):
        cases = (
            ('only WAYLAND_DISPLAY', {}),
            ('DISPLAY names a live X server too', {'DISPLAY': self.desktop.display}),
            ('stale DISPLAY', {'DISPLAY': unused_x_display()}),
            ('wayland asked for', {'QT_QPA_PLATFORM': 'wayland'}),
            ('wayland;xcb asked for', {'QT_QPA_PLATFORM': 'wayland;xcb',
                                       'DISPLAY': self.desktop.display}),
        )
        for name, env in cases:
            with self.subTest(name):
                self.assertNativeAndCloses(self.start(env))

    def test_settings_no_platform_starts_on_give_one_line_and_exit_code_1(self):
        # Each beside a live compositor and a live one-screen X server, so that only the
        # setting itself can be at fault. Qt aborts on each; Kestrin must not.
        live = self.desktop.display
        cases = (
            ('unknown platform', {'QT_QPA_PLATFORM': 'foo'}),
            ('misspelt xcb', {'QT_QPA_PLATFORM': 'xbc', 'DISPLAY': live}),
            ('xcb after a blank', {'QT_QPA_PLATFORM': ' xcb', 'DISPLAY': live}),
            ('a name of 100,000 characters', {'QT_QPA_PLATFORM': 'x' * 100000}),
            ('waylandx beside a live compositor', {'QT_QPA_PLATFORM': 'waylandx'}),
            ('xcb;foo without X', {'QT_QPA_PLATFORM': 'xcb;foo', 'WAYLAND_DISPLAY': None}),
            ('a screen the X server lacks', {'DISPLAY': live + '.1', 'WAYLAND_DISPLAY': None}),
            ('xcb on a screen the X server lacks',
             {'QT_QPA_PLATFORM': 'xcb', 'DISPLAY': live + '.1'}),
            ('linuxfb without a framebuffer', {'QT_QPA_PLATFORM': 'linuxfb'}),
            ('eglfs without a graphics device', {'QT_QPA_PLATFORM': 'eglfs'}),
        )
        for name, env in cases:
            with self.subTest(name):
                environment = self.weston.client_environment()
                environment.update(env)
                environment = {k: v for k, v in environment.items() if v is not None}
                result = subprocess.run([KESTRIN], env=environment, capture_output=True,
                                        stdin=subprocess.DEVNULL, timeout=60)
                stderr = result.stderr.decode(errors='replace')
                self.assertEqual(1, result.returncode, stderr[:300])
                self.assertEqual(b'', result.stdout)
                self.assertRegex(stderr, r'\AKestrin: [^\x00-\x1f\x7f]+\.\n\Z')
                self.assertLess(len(stderr), 1000)

    def test_the_display_check_expects_the_platform_qt_picks(self):
        # The check copies Qt's order of platforms: a Qt that changes it must fail here.
        if not os.access(PLATFORM_PROBE, os.X_OK):
            raise RuntimeError('not available: ' + PLATFORM_PROBE)
        live_x, stale_x = self.desktop.display, unused_x_display()
        cases = (
            ('Wayland and X', {'DISPLAY': live_x}, 'wayland'),
            ('Wayland only', {}, 'wayland'),
            ('Wayland and a stale X', {'DISPLAY': stale_x}, 'wayland'),
            ('an empty WAYLAND_DISPLAY', {'WAYLAND_DISPLAY': '', 'DISPLAY': live_x}, 'xcb'),
            ('a stale Wayland', {'WAYLAND_DISPLAY': 'wayland-gone', 'DISPLAY': live_x}, 'xcb'),
            ('X only', {'WAYLAND_DISPLAY': None, 'DISPLAY': live_x}, 'xcb'),
            ('an X11 session beside Wayland', {'XDG_SESSION_TYPE': 'x11', 'DISPLAY': live_x},
             'wayland'),
            ('a Wayland session on GNOME', {'XDG_SESSION_TYPE': 'wayland',
                                            'XDG_CURRENT_DESKTOP': 'GNOME', 'DISPLAY': live_x},
             'wayland'),
            ('a Wayland session without WAYLAND_DISPLAY',
             {'WAYLAND_DISPLAY': None, 'XDG_SESSION_TYPE': 'wayland', 'DISPLAY': live_x}, 'xcb'),
            ('xcb asked for', {'QT_QPA_PLATFORM': 'xcb', 'DISPLAY': live_x}, 'xcb'),
            ('XCB asked for', {'QT_QPA_PLATFORM': 'XCB', 'DISPLAY': live_x}, 'xcb'),
            ('wayland-egl asked for', {'QT_QPA_PLATFORM': 'wayland-egl'}, 'wayland-egl'),
            ('a stale Wayland, then X', {'QT_QPA_PLATFORM': 'wayland;xcb',
                                         'WAYLAND_DISPLAY': 'wayland-gone',
                                         'DISPLAY': live_x}, 'xcb'),
            ('X on a screen it lacks', {'WAYLAND_DISPLAY': None, 'DISPLAY': live_x + '.1'},
             'none'),
            ('nothing answers', {'WAYLAND_DISPLAY': 'wayland-gone', 'DISPLAY': stale_x}, 'none'),
        )
        for name, env, platform in cases:
            with self.subTest(name):
                environment = self.weston.client_environment()
                environment.update(env)
                environment = {k: v for k, v in environment.items() if v is not None}
                result = subprocess.run([PLATFORM_PROBE], env=environment, capture_output=True,
                                        stdin=subprocess.DEVNULL, timeout=60)
                lines = result.stdout.decode().splitlines()
                self.assertEqual(['check: ' + platform, 'qt: ' + platform], lines,
                                 result.stderr.decode(errors='replace')[:500])

    def test_typing_pasting_calculation_boxes_and_export(self):
        kestrin = self.start()
        kestrin.type_into('volt', '1a2')  # the entry filter drops the letter
        kestrin.paste_into('ohm', '4')
        kestrin.click(CALCULATE)
        kestrin.click(COPY)
        box = kestrin.message_box()
        self.assertEqual(APP_ID, box.app_id)
        self.assertEqual(export_text(('12', '36', '4', '3')), self.weston.clipboard())
        # The confirmation has no icon; the error box below has the red error icon.
        self.assertEqual(0, pixels(kestrin.drawn(box), box.client, reddish))
        kestrin.dismiss(box)

        kestrin.type_into('volt', '12')
        kestrin.paste_into('ohm', '4x')  # pasted text passes no filter
        kestrin.click(CALCULATE)
        box = kestrin.message_box()
        self.assertGreater(pixels(kestrin.drawn(box), box.client, reddish), 20)
        kestrin.dismiss(box)

        # The result list is unchanged by the failed calculation.
        kestrin.click(COPY)
        kestrin.dismiss(kestrin.message_box())
        self.assertEqual(export_text(('12', '36', '4', '3')), self.weston.clipboard())
        self.assertEqual(0, kestrin.close())
        self.assertEqual('', kestrin.stderr())

    def test_on_x11_the_window_class_is_the_desktop_entry_id(self):
        # xcb asked for beside a live compositor: Qt goes to X, and so does Kestrin.
        process = self.desktop.spawn([KESTRIN], name='Kestrin',
                                     env={'QT_QPA_PLATFORM': 'xcb',
                                          'WAYLAND_DISPLAY': compositor.SOCKET})
        self.addCleanup(self.desktop.forget, process)
        window = self.desktop.wait_window(WINDOW_TITLE, pid=process.pid, timeout=30)
        text = self.desktop.run(['xprop', '-id', str(window), 'WM_CLASS']).stdout.decode()
        self.assertEqual('WM_CLASS(STRING) = "Kestrin", "%s"' % APP_ID, text.strip())
        self.assertIn(desktop_entry_key('StartupWMClass'), (None, APP_ID))
        self.assertEqual([], self.weston.toplevels(process.pid))


class XwaylandStaysAsleep(CompositorTestCase):
    xwayland = True

    def test_both_displays_set_kestrin_takes_wayland_and_leaves_x_alone(self):
        kestrin = self.start({'DISPLAY': self.weston.xwayland_display})
        self.assertFalse(self.weston.xwayland_spawned(), 'Kestrin woke Xwayland at start')
        self.assertNativeAndCloses(kestrin)
        self.assertFalse(self.weston.xwayland_spawned(), 'Kestrin woke Xwayland')
        # Any X client does wake it, and the log tells.
        subprocess.run(['xprop', '-root', '-display', self.weston.xwayland_display],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=self.weston.client_environment(), timeout=60)
        wait_for(self.weston.xwayland_spawned, 30, 'the log to tell that Xwayland started')


class WithoutDisplay(unittest.TestCase):
    """Nothing to connect to: one line on standard error and exit code 1, never an abort."""

    def test_one_line_and_exit_code_1_whatever_platform_is_asked_for(self):
        if not os.access(KESTRIN, os.X_OK):
            raise RuntimeError('not available: ' + KESTRIN)
        with tempfile.TemporaryDirectory(prefix='kestrin-nodisplay-') as home:
            runtime = os.path.join(home, 'run')
            os.mkdir(runtime, 0o700)
            base = {'PATH': '/usr/bin:/bin', 'HOME': home, 'LANG': 'C.UTF-8',
                    'XDG_RUNTIME_DIR': runtime}
            situations = (
                ('nothing set', {}),
                ('both gone', {'WAYLAND_DISPLAY': 'wayland-gone', 'DISPLAY': unused_x_display()}),
                ('Wayland session without a compositor', {'XDG_SESSION_TYPE': 'wayland'}),
            )
            for platform in (None, 'wayland', 'wayland;xcb', 'xcb'):
                for name, env in situations:
                    with self.subTest(platform=platform, situation=name):
                        environment = dict(base, **env)
                        if platform is not None:
                            environment['QT_QPA_PLATFORM'] = platform
                        result = subprocess.run([KESTRIN], env=environment, capture_output=True,
                                                stdin=subprocess.DEVNULL, timeout=60)
                        stderr = result.stderr.decode(errors='replace')
                        self.assertEqual(1, result.returncode, stderr)
                        self.assertEqual(b'', result.stdout)
                        self.assertRegex(stderr,
                                         r'\AKestrin: no display to connect to \(.+\)\.\n\Z')


if __name__ == '__main__':
    unittest.main(verbosity=2)
