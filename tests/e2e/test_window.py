"""The built Kestrin on a real X server: the dark window calculates and exports.

    KESTRIN=build/Kestrin PYTHONPATH=tests/tools /usr/bin/python3 tests/e2e/test_window.py
With KESTRIN_SCREENSHOT=<file.png> the run also saves a picture of the window
(the README's docs/screenshot.png comes from here).
"""

import os
import re
import unittest

from kestrin import KestrinTestCase, export_text

# Empty background of the client area, away from every control (x, y).
BACKGROUND = ((300, 20), (300, 170), (465, 100), (465, 400), (240, 558))
# In the result list: the header row right of its "Volts", and the empty body.
GRID_HEADER = (32 + 85, 224 + 12)
GRID_BODY = (32 + 85, 224 + 200)


class DarkWindow(KestrinTestCase):
    accessibility = False

    def test_typed_values_calculate_in_the_dark_window_and_reach_the_clipboard(self):
        kestrin = self.kestrin
        frame = self.desktop.geometry(kestrin.window, frame=True)
        x, y, width, height = self.desktop.geometry(kestrin.window)
        self.assertEqual((551, 312), frame[:2], 'outer top-left corner')
        self.assertEqual((476, 562), (width, height), 'client area')

        kestrin.desktop.type('12')  # the voltage field has the focus from the start
        kestrin.type_into('ohm', '4')
        kestrin.calculate()
        # The export waits on the cycle; the picture then shows the recorded row.
        self.assertExport(export_text(('12', '36', '4', '3')))

        picture = self.desktop.screenshot()
        for dx, dy in BACKGROUND:
            with self.subTest(point=(dx, dy)):
                self.assertLess(picture.luminance(x + dx, y + dy), 80,
                                'background at %r is %r, not dark' % (
                                    (dx, dy), picture.pixel(x + dx, y + dy)))
        # The header row is drawn as the selected row, apart from the list's body.
        header = picture.pixel(x + GRID_HEADER[0], y + GRID_HEADER[1])
        body = picture.pixel(x + GRID_BODY[0], y + GRID_BODY[1])
        self.assertGreater(sum(abs(a - b) for a, b in zip(header, body)), 120,
                           'header %r against the list %r' % (header, body))
        path = os.environ.get('KESTRIN_SCREENSHOT')
        if path:
            # The window as Kestrin draws it; the frame would be the test's openbox.
            self.desktop.save_png(path, (x, y, width, height))

    def test_title_bar_asks_for_the_close_button_only(self):
        # Motif hints, which most X11 window managers honour (openbox draws its
        # buttons regardless): functions and decorations, each with an "all" bit
        # that inverts the rest.
        text = self.desktop.run(['xprop', '-id', str(self.kestrin.window),
                                 '_MOTIF_WM_HINTS']).stdout.decode()
        flags, functions, decorations = (int(v, 16) for v in
                                         re.findall(r'0x[0-9a-f]+', text)[:3])
        self.assertEqual(3, flags & 3, 'functions and decorations are both given')
        allowed = functions ^ (0x3e if functions & 1 else 0)
        shown = decorations ^ (0x7e if decorations & 1 else 0)
        self.assertEqual({'close': True, 'minimize': False, 'maximize': False},
                         {'close': bool(allowed & 0x20), 'minimize': bool(allowed & 0x08),
                          'maximize': bool(allowed & 0x10)})
        self.assertEqual((False, False), (bool(shown & 0x20), bool(shown & 0x40)))
        self.assertTrue(allowed & 0x02, 'the window can be resized')

    def test_closing_the_window_ends_the_program_with_exit_code_0(self):
        self.assertEqual(0, self.kestrin.close_window())


class HighDpiWindow(KestrinTestCase):
    """A desktop at 144 DPI (the X resource that Qt reads): the layout scales by 1.5.

    Without a window manager: under high-DPI scaling Qt 6.4 asks for a resize
    increment of 2 device pixels, and window managers that honour it snap the
    height to 842.
    """
    accessibility = False
    window_manager = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.desktop.run(['xrdb', '-merge'], input=b'Xft.dpi: 144\n')

    def test_client_area_scales_while_the_window_keeps_its_place(self):
        frame = self.desktop.geometry(self.kestrin.window, frame=True)
        client = self.desktop.geometry(self.kestrin.window)
        self.assertEqual((714, 843), client[2:])
        self.assertEqual((551, 312), frame[:2])


if __name__ == '__main__':
    unittest.main(verbosity=2)
