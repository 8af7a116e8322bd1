"""Kestrin.exe under wine64 on a private Xvfb with openbox, driven as a user would.

How the start's show state opens the window, typing through the filter, the enabling, a
calculation, its row in the export, the confirmation box and its text, the clipboard's bytes as
Windows keeps them, an error box, a ',' separator set in the registry, 96/120/144/192 DPI through
LogPixels, the dark colours by pixel, and closing with exit code 0. The boxes, the clipboard and
the accessible names are read from inside the prefix by kestrin-probe.exe.

usage: test_wine_window.py KESTRIN_EXE PROBE_EXE WINE_PREFIX
"""

import os
import subprocess
import sys
import tempfile
import time

import harness
import wine

WINE = wine.WINE
TITLE = 'Kestrin Calculater'

# The dark style's colours (0xRRGGBB, as in the style file) where the window shows them.
WINDOW = (0x20, 0x20, 0x20)
FIELD = (0x2B, 0x2B, 0x2B)
HIGHLIGHT = (0x00, 0x67, 0xC0)
DISABLED_BUTTON = (0x26, 0x26, 0x26)


class Wine:
    def __init__(self, desktop, prefix):
        self.desktop = desktop
        self.prefix = prefix
        self.env = dict(wine.WINE_ENVIRONMENT, WINEPREFIX=prefix)

    def run(self, *argv, check=True):
        """Runs a Windows program to its end; returns its exit code and its output."""
        environment = dict(self.desktop.env)
        environment.update(self.env)
        # Files, not pipes: the wine services a program may start outlive it and would keep a
        # pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            code = subprocess.run([WINE] + list(argv), env=environment, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=err, timeout=60).returncode
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(argv, code, out.read(), err.read())
        if check and code != 0:
            raise AssertionError('%s failed (%d): %s' % (argv, code, result.stderr))
        return result

    def reg(self, key, name, value, kind='REG_SZ'):
        self.run('reg', 'add', key, '/v', name, '/t', kind, '/d', str(value), '/f')

    def restart_server(self, on_desktop=True):
        """Ends the prefix's server, so that programs read the registry's display settings anew;
        the desktop it boots is on ours, or on no display for whatever runs after this test."""
        wine.restart_server(self.prefix, self.desktop.display if on_desktop else None)

    def spawn(self, program):
        return self.desktop.spawn([WINE, program], env=self.env)


def hexutf16(data):
    return bytes.fromhex(data.strip()).decode('utf-16-le')


def close_to(actual, expected, tolerance=3):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


class Session:
    """One Kestrin.exe from start to its exit."""

    def __init__(self, wine, kestrin, probe):
        self.wine, self.probe_exe, self.desktop = wine, probe, wine.desktop
        self.started = time.monotonic()
        self.process = wine.spawn(kestrin)
        self.window = self.desktop.wait_window(TITLE, timeout=60)
        # Wine maps the window before it has painted everything.
        time.sleep(0.5)
        self.desktop.xdotool('windowactivate', '--sync', self.window)

    def client(self):
        return self.desktop.geometry(self.window)

    def probe(self, *args):
        return self.wine.run(self.probe_exe, *args).stdout.decode()

    def box(self, title):
        """Waits for the message box captioned title; returns (has an icon, its text)."""
        harness.wait_for(lambda: self.wine.run(self.probe_exe, 'box', title,
                                               check=False).returncode == 0,
                         20, 'a box captioned %r' % title, interval=0.2)
        lines = self.probe('box', title).split()
        return lines[0] == 'icon=1', hexutf16(lines[1]) if len(lines) > 1 else ''

    def dismiss_box(self, title):
        box = self.desktop.wait_window(title, timeout=10)
        self.desktop.xdotool('windowactivate', '--sync', box)
        self.desktop.key('Return')
        self.desktop.wait_no_window(title, timeout=10)
        self.desktop.xdotool('windowactivate', '--sync', self.window)

    def close(self):
        self.desktop.xdotool('windowactivate', '--sync', self.window)
        self.desktop.key('alt+F4')
        code = self.process.popen.wait(30)
        self.desktop.forget(self.process)
        return code


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def calculate_and_copy(desktop, session, volts, ohms):
    """Types the volts into the focused voltage field and the ohms two fields further, presses
    Calculate with Space and Copy to Clipboard with Enter, and returns the clipboard text."""
    desktop.type(volts)
    desktop.key('Tab', 'Tab')
    desktop.type(ohms)
    desktop.key('Tab', 'space')  # the next enabled control is Calculate
    # The focus is back in the voltage field; Shift+Tab wraps to Copy to Clipboard.
    desktop.key('shift+Tab', 'Return')
    icon, text = session.box('Kestrin')
    check(not icon and text == 'Result list is copied to Clipboard',
          'the confirmation box: icon %s, text %r' % (icon, text))
    copied = hexutf16(session.probe('clipboard'))
    session.dismiss_box('Kestrin')
    return copied


def main():
    kestrin, probe, prefix = sys.argv[1:4]
    harness.require_tools('Xvfb', 'openbox', 'xdotool', 'xwininfo', 'import')
    # Tall enough for the window at 192 DPI at its designed place.
    with harness.Desktop(window_manager=True, screen='2048x1600x24') as desktop:
        wine = Wine(desktop, prefix)
        wine.reg(r'HKCU\Control Panel\International', 'sDecimal', '.')
        wine.reg(r'HKCU\Control Panel\Desktop', 'LogPixels', 96, 'REG_DWORD')
        # Also ends a desktop that wine started without a display or on another one.
        wine.restart_server()
        try:
            run_sessions(desktop, wine, kestrin, probe)
        finally:
            wine.reg(r'HKCU\Control Panel\International', 'sDecimal', '.')
            wine.reg(r'HKCU\Control Panel\Desktop', 'LogPixels', 96, 'REG_DWORD')
            wine.restart_server(on_desktop=False)
    print('ok')


def check_show_states(wine, kestrin, probe):
    """Only a request for maximized or for minimized without activation changes how the window
    opens; hidden or minimized requests open it normally, so no start leaves an invisible
    process."""
    program = 'Z:' + os.path.abspath(kestrin).replace('/', '\\')
    normal = 'visible=1 iconic=0 zoomed=0'
    for name, show, expected in [('hidden', 0, normal), ('normal', 1, normal),
                                 ('minimized', 2, normal), ('minimize', 6, normal),
                                 ('maximized', 3, 'visible=1 iconic=0 zoomed=1'),
                                 ('minimized without activation', 7,
                                  'visible=1 iconic=1 zoomed=0')]:
        result = wine.run(probe, 'start', str(show), program, check=False)
        seen = result.stdout.decode().strip()
        check(seen == expected and result.returncode == 0,
              'started %s (%d): %r, exit code %d' % (name, show, seen, result.returncode))


def run_sessions(desktop, wine, kestrin, probe):
    check_show_states(wine, kestrin, probe)
    # A user session at 96 DPI with the point as separator.
    session = Session(wine, kestrin, probe)
    x, y, width, height = session.client()
    check((width, height) == (476, 562), 'client area %dx%d at 96 DPI' % (width, height))
    picture = desktop.screenshot()
    for name, (cx, cy), colour in [('window', (300, 10), WINDOW),
                                   ('voltage field', (120, 28), FIELD),
                                   ('header row', (32 + 90, 224 + 4), HIGHLIGHT),
                                   ('disabled Calculate', (259 + 20, 79 + 3), DISABLED_BUTTON)]:
        seen = picture.pixel(x + cx, y + cy)
        check(close_to(seen, colour), '%s at (%d, %d) is %s, not %s' % (name, cx, cy, seen, colour))
    # What a screen reader in another process reads: each field named after the label before it.
    names = [hexutf16(line) for line in session.probe('names').split()]
    check(names == ['Volts', 'Watts', 'Ohms', 'Amperes'],
          'the accessible names of the fields are %r' % names)

    # Letters and a second separator pass no filter; 12 V and 4 Ohm give 36 W and 3 A.
    copied = calculate_and_copy(desktop, session, '1a2', '4.x.')
    check(copied == 'Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4.\t3\t',
          'the clipboard holds %r' % copied)

    # 5 V over 0 Ohm: the error box, with its icon, and the window goes on. The focus came back
    # to Copy to Clipboard with the window; Tab wraps to the voltage field.
    desktop.key('Tab')
    desktop.type('5')
    desktop.key('Tab', 'Tab')
    desktop.type('0')
    desktop.key('Tab', 'space')
    icon, text = session.box('Kestrin')
    check(icon and text == 'Floating point division by zero.',
          'the error box: icon %s, text %r' % (icon, text))
    session.dismiss_box('Kestrin')
    code = session.close()
    print('one user session took %.1f s' % (time.monotonic() - session.started))
    check(code == 0, 'Kestrin exited with %d' % code)

    # The user's separator is the comma: it is typed and written, the point is dropped.
    wine.reg(r'HKCU\Control Panel\International', 'sDecimal', ',')
    session = Session(wine, kestrin, probe)
    copied = calculate_and_copy(desktop, session, '1.,5', '2')
    check(copied == 'Volts\tWatts\tOhms\tAmperes\t\r\n1,5\t1,125\t2\t0,75\t',
          'with a comma, the clipboard holds %r' % copied)
    check(session.close() == 0, 'Kestrin exited with an error')
    wine.reg(r'HKCU\Control Panel\International', 'sDecimal', '.')

    # Other DPIs: the client area scales, the position stays.
    for dpi in (120, 144, 192):
        wine.reg(r'HKCU\Control Panel\Desktop', 'LogPixels', dpi, 'REG_DWORD')
        wine.restart_server()
        session = Session(wine, kestrin, probe)
        _, _, width, height = session.client()
        expected = (int(476 * dpi / 96 + 0.5), int(562 * dpi / 96 + 0.5))
        check((width, height) == expected,
              'client area %dx%d at %d DPI, not %dx%d' % ((width, height, dpi) + expected))
        check(session.close() == 0, 'Kestrin exited with an error at %d DPI' % dpi)


if __name__ == '__main__':
    main()
