"""Drives a running Kestrin from outside, as a user would: shared by the end-to-end tests."""

import os
import unittest

from harness import Desktop, find_accessibles, require_tools, wait_for

KESTRIN = os.environ.get('KESTRIN', 'build/Kestrin')
KESTRIN_BATCH = os.environ.get('KESTRIN_BATCH', 'build/kestrin-batch')
TOOLS = ('Xvfb', 'xdotool', 'xclip', 'xwininfo', 'xprop', 'xmodmap', 'import', 'openbox',
         'dbus-daemon')

WINDOW_TITLE = 'Kestrin Calculater'
APP_TITLE = 'Kestrin'  # captions the message boxes
QUANTITIES = ('volt', 'watt', 'ohm', 'ampere')
LABELS = {'volt': 'Volts', 'watt': 'Watts', 'ohm': 'Ohms', 'ampere': 'Amperes'}
HEADER = 'Volts\tWatts\tOhms\tAmperes\t'

# Places in the window's client area at 96 DPI: (left, top, width, height).
FIELDS = {'volt': (19, 16, 121, 23), 'watt': (19, 56, 121, 23),
          'ohm': (19, 96, 121, 23), 'ampere': (19, 136, 121, 23)}
CALCULATE = (259, 79, 97, 25)
COPY = (164, 511, 129, 25)  # inside the group box at (8, 192)
GRID = (32, 224, 393, 281)


def export_text(*rows):
    """The clipboard text of a result list: the header, then one line per row of four texts."""
    return '\r\n'.join([HEADER] + ['\t'.join(row) + '\t' for row in rows]).encode()


def batch_line(given):
    """One input line of kestrin-batch for a dict of given texts by quantity."""
    return '\t'.join(given.get(q, '') for q in QUANTITIES)


def missing_tools():
    missing = require_tools(*TOOLS)
    for path in (KESTRIN,):
        if not os.access(path, os.X_OK):
            missing.append(path)
    return missing


class Kestrin:
    """One running Kestrin window on a desktop."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = desktop.spawn([KESTRIN], name='Kestrin')
        self.window = desktop.wait_window(WINDOW_TITLE, pid=self.process.pid)
        if desktop.window_manager:
            # Keys go to the focused window, and the window manager places and focuses a new
            # window some time after it is mapped: on a loaded machine typing could come first.
            wait_for(lambda: desktop.active_window() == self.window, 30.0, 'the window focused')
        self.origin = desktop.geometry(self.window)[:2]
        self._owners = []

    def close(self):
        for owner in self._owners:
            self.desktop.forget(owner)
        self.desktop.forget(self.process)

    def centre(self, box):
        left, top, width, height = box
        return self.origin[0] + left + width // 2, self.origin[1] + top + height // 2

    # -- what a user does -------------------------------------------------

    def click_field(self, quantity):
        self.desktop.click(*self.centre(FIELDS[quantity]))

    def type_into(self, quantity, text):
        self.click_field(quantity)
        self.desktop.type(text)

    def paste_into(self, quantity, text):
        """Middle-click paste of the primary selection, as on any X desktop."""
        self._owners.append(self.desktop.set_selection(text, 'primary'))
        self.desktop.click(*self.centre(FIELDS[quantity]), button=2)

    def clear_field(self, quantity):
        # Ctrl+A is a typed character and dropped; Backspace always passes.
        self.click_field(quantity)
        self.desktop.key('End', 'shift+Home', 'BackSpace')

    def enter(self, **given):
        """Fills fields: a str is typed, a ('paste', text) pair is middle-click pasted."""
        for quantity in QUANTITIES:
            if quantity not in given:
                continue
            value = given[quantity]
            if isinstance(value, tuple):
                self.paste_into(quantity, value[1])
            else:
                self.type_into(quantity, value)

    def close_window(self):
        """Alt+F4, which openbox turns into WM_DELETE_WINDOW as the close button does.

        Returns the exit code. The window's going and the process's end are waited for
        apart, so a failure says which of them did not come; a loaded machine can take
        seconds for either.
        """
        self.desktop.xdotool('windowactivate', '--sync', self.window)
        self.desktop.key('alt+F4')
        wait_for(lambda: not self.desktop.windows(WINDOW_TITLE, pid=self.process.pid), 30.0,
                 'the window to close after Alt+F4')
        return self.process.wait(30.0)

    def calculate(self):
        self.desktop.click(*self.centre(CALCULATE))

    def calculation(self, **given):
        self.enter(**given)
        self.calculate()

    # -- dialogs ----------------------------------------------------------

    def wait_message_box(self, timeout=10.0):
        return self.desktop.wait_window(APP_TITLE, pid=self.process.pid, timeout=timeout)

    def dismiss_message_box(self, key='Return'):
        box = self.wait_message_box()
        self.desktop.key(key)
        wait_for(lambda: box not in self.desktop.windows(APP_TITLE, pid=self.process.pid),
                 5, 'the message box to close')

    def message_box_text(self):
        """Caption and message of the open message box, read as a screen reader does."""
        self.wait_message_box()

        def alert():
            tree = self.desktop.accessible_tree(APP_TITLE)
            return (find_accessibles(tree, role='alert') or [None])[0]

        box = wait_for(alert, 10, 'an alert on the accessibility bus')
        labels = [n['name'] for n in find_accessibles(box, role='label') if n['name']]
        return box['name'], labels

    def export(self):
        """Clicks "Copy to Clipboard" and returns the clipboard text (bytes) while the
        confirmation is open, then closes the confirmation."""
        self.desktop.click(*self.centre(COPY))
        self.wait_message_box()
        text = self.desktop.selection('clipboard')
        self.dismiss_message_box()
        return text

    # -- what a screen reader sees ----------------------------------------

    def controls(self):
        """Texts and flags of the fields and buttons, from the accessibility tree."""
        tree = self.desktop.accessible_tree(APP_TITLE)
        state = {}
        for quantity in QUANTITIES:
            # Qt reports a line edit as 'text'; other toolkits say 'entry'.
            nodes = [n for n in find_accessibles(tree, name=LABELS[quantity])
                     if n['role'] in ('text', 'entry')]
            if len(nodes) != 1:
                raise AssertionError('no single field named %r in %s' % (
                    LABELS[quantity], sorted({(n['role'], n['name']) for n in nodes})))
            state[quantity] = (nodes[0].get('text'), 'enabled' in nodes[0]['states'],
                               'focused' in nodes[0]['states'])
        for key, name in (('calculate', 'Calculate'), ('copy', 'Copy to Clipboard')):
            buttons = find_accessibles(tree, role='push button', name=name)
            state[key] = bool(buttons) and 'enabled' in buttons[0]['states']
        state['tree'] = tree
        return state


class KestrinTestCase(unittest.TestCase):
    """One desktop for the test class, a fresh Kestrin for every test."""

    window_manager = True
    accessibility = True

    @classmethod
    def setUpClass(cls):
        missing = missing_tools()
        if missing:
            # `make test` installs the tools; a run without them must not pass quietly.
            raise RuntimeError('not available: ' + ', '.join(missing))
        cls.desktop = Desktop(cls.window_manager, cls.accessibility).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def run(self, result=None):
        self._result = result
        return super().run(result)

    def setUp(self):
        self._problems = self._problem_count()
        self.kestrin = Kestrin(self.desktop)
        self.addCleanup(self.kestrin.close)
        self.addCleanup(self._picture_on_failure)  # runs first: Kestrin still shows

    def _problem_count(self):
        result = getattr(self, '_result', None)
        return len(result.failures) + len(result.errors) if result else 0

    def _picture_on_failure(self):
        """Keeps a picture of the screen of a failed test, where the run asks for one."""
        directory = os.environ.get('KESTRIN_E2E_ARTIFACTS')
        if not directory or self._problem_count() == self._problems:
            return
        os.makedirs(directory, exist_ok=True)
        path = os.path.join(directory, self.id().rpartition('.')[2] + '.png')
        self.desktop.save_png(path, (0, 0) + tuple(int(v) for v in
                                                   self.desktop.screen.split('x')[:2]))
        print('\nscreen at the failure: %s' % path)

    def assertExport(self, expected):
        self.assertEqual(expected.decode(), (self.kestrin.export() or b'').decode())

    def batch(self, lines):
        """What kestrin-batch prints for the given input lines, in the desktop's locale."""
        result = self.desktop.run([KESTRIN_BATCH], input=('\n'.join(lines) + '\n').encode(),
                                  check=False)
        self.assertEqual(0, result.returncode, result.stderr.decode(errors='replace'))
        return result.stdout
