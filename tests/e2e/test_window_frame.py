"""The window's frame on a real X server with a window manager: where it opens at every
desktop scale, and the dark title bar it asks for.

    KESTRIN=build/Kestrin PYTHONPATH=tests/tools /usr/bin/python3 tests/e2e/test_window_frame.py
"""

import re
import unittest

from kestrin import Kestrin, KestrinTestCase

# Xft.dpi of the desktop -> Qt's scale: 100 %, 125 %, 150 %, 200 %, 250 %.
DPIS = (96, 120, 144, 192, 240)


class ScaledDesktopCase(KestrinTestCase):
    accessibility = False

    def setUp(self):
        pass  # each test starts Kestrin itself, after setting the desktop's scale

    def start(self, dpi=96):
        self.desktop.run(['xrdb', '-merge'], input=b'Xft.dpi: %d\n' % dpi)
        kestrin = Kestrin(self.desktop)
        self.addCleanup(kestrin.close)
        return kestrin


class WindowFrame(ScaledDesktopCase):

    def test_outer_top_left_corner_is_551_312_at_every_scale(self):
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                kestrin = self.start(dpi)
                try:
                    frame = self.desktop.geometry(kestrin.window, frame=True)
                    client = self.desktop.geometry(kestrin.window)
                    self.assertGreater(client[1], frame[1], 'openbox framed the window')
                    self.assertEqual((551, 312), frame[:2])
                    # The layout scaled (476 pixels wide at 96 DPI); openbox may round the
                    # size to the resize step that Qt asks for when it scales.
                    self.assertAlmostEqual(476 * dpi / 96, client[2], delta=3)
                finally:
                    kestrin.close()

    def test_the_window_asks_for_the_dark_title_bar(self):
        kestrin = self.start()
        text = self.desktop.run(['xprop', '-id', str(kestrin.window), '-notype',
                                 '_GTK_THEME_VARIANT']).stdout.decode()
        self.assertEqual('_GTK_THEME_VARIANT = "dark"', text.strip())
        typed = self.desktop.run(['xprop', '-id', str(kestrin.window),
                                  '_GTK_THEME_VARIANT']).stdout.decode()
        self.assertTrue(re.match(r'_GTK_THEME_VARIANT\(UTF8_STRING\) = ', typed), typed)


class WindowWithoutWindowManager(ScaledDesktopCase):
    """No frame: the window itself opens at the designed place."""
    window_manager = False

    def test_top_left_corner_is_551_312_at_every_scale(self):
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                kestrin = self.start(dpi)
                try:
                    self.assertEqual((551, 312, round(476 * dpi / 96)),
                                     self.desktop.geometry(kestrin.window)[:3])
                finally:
                    kestrin.close()


if __name__ == '__main__':
    unittest.main(verbosity=2)
