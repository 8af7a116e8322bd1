"""The end-to-end harness itself, tried on a bare Qt window of ours.

    KESTRIN_BARE_WINDOW=build/bench/kestrin-bare-window PYTHONPATH=tests/tools \
        /usr/bin/python3 tests/e2e/test_harness.py
"""

import os
import unittest

from harness import Desktop, find_accessibles, wait_for

BARE = os.environ.get('KESTRIN_BARE_WINDOW', 'build/bench/kestrin-bare-window')
TITLE = 'Bare Qt Window'
FIRST_EDIT = (19 + 60, 16 + 11)   # centre of the first line edit, inside the window
SECOND_EDIT = (19 + 60, 56 + 11)


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


class DesktopLifeCycle(unittest.TestCase):

    def test_every_process_and_file_is_gone_after_a_failure(self):
        with self.assertRaises(ZeroDivisionError):
            with Desktop(window_manager=True) as desktop:
                desktop.spawn([BARE])
                desktop.wait_window(TITLE)
                pids = [p.pid for p in desktop.processes]
                tmp = desktop.tmp
                1 / 0
        self.assertEqual(3, len(pids))  # Xvfb, openbox, the window
        self.assertEqual([], [pid for pid in pids if alive(pid)])
        self.assertFalse(os.path.exists(tmp))

    def test_two_desktops_get_different_displays(self):
        with Desktop() as first, Desktop() as second:
            self.assertNotEqual(first.display, second.display)
            for desktop in (first, second):
                self.assertEqual(0, desktop.run(['xwininfo', '-root'], check=False).returncode)

    def test_wait_for_names_what_it_waited_for(self):
        with self.assertRaisesRegex(TimeoutError, 'the moon'):
            wait_for(lambda: False, timeout=0.05, what='the moon')


class DrivingAWindow(unittest.TestCase):
    """One bare window on a desktop with a window manager and an accessibility bus."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(window_manager=True, accessibility=True).__enter__()
        cls.desktop.map_characters('Ωü')
        cls.program = cls.desktop.spawn([BARE])
        cls.window = cls.desktop.wait_window(TITLE, pid=cls.program.pid)
        cls.origin = cls.desktop.geometry(cls.window)[:2]

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def at(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def assertFieldText(self, expected, point):
        """Selects a field's whole text and copies it, as a user would."""
        self.desktop.click(*self.at(point))
        self.desktop.key('ctrl+a', 'ctrl+c')
        self.assertEqual(expected.encode(), self.desktop.wait_selection(expected.encode()))

    def test_the_window_is_found_by_its_whole_name_only(self):
        self.assertEqual([self.window], self.desktop.windows(TITLE))
        self.assertEqual([], self.desktop.windows('Bare Qt'))
        self.assertEqual([], self.desktop.windows(TITLE.lower()))

    def test_typed_text_arrives_including_non_ascii(self):
        self.desktop.click(*self.at(FIRST_EDIT))
        self.desktop.key('ctrl+a', 'BackSpace')
        self.desktop.type('12,5 Ωhm ü')
        self.assertFieldText('12,5 Ωhm ü', FIRST_EDIT)

    def test_keys_typed_right_after_a_click_reach_the_clicked_field(self):
        # Would fail if the window manager held clicks back while keys went on.
        for point in (FIRST_EDIT, SECOND_EDIT):
            self.desktop.click(*self.at(point))
            self.desktop.key('ctrl+a', 'BackSpace')
        for _ in range(3):
            for point, char in ((FIRST_EDIT, '1'), (SECOND_EDIT, '2')):
                self.desktop.click(*self.at(point))
                self.desktop.type(char)
        self.assertFieldText('111', FIRST_EDIT)
        self.assertFieldText('222', SECOND_EDIT)

    def test_middle_click_pastes_the_primary_selection(self):
        self.desktop.click(*self.at(SECOND_EDIT))
        self.desktop.key('ctrl+a', 'BackSpace')
        owner = self.desktop.set_selection('-1.5e3')
        try:
            self.desktop.click(*self.at(SECOND_EDIT), button=2)
            self.assertFieldText('-1.5e3', SECOND_EDIT)
        finally:
            self.desktop.forget(owner)

    def test_screenshot_shows_the_window_on_the_black_screen(self):
        picture = self.desktop.screenshot()
        x, y, w, h = self.desktop.geometry(self.window)
        self.assertEqual((0, 0, 0), picture.pixel(5, 5))
        # The empty client area right of the labels: the default light palette.
        self.assertGreater(picture.luminance(x + 420, y + 30), 150)

    def test_saved_png_has_the_requested_size(self):
        path = os.path.join(self.desktop.tmp, 'window.png')
        self.desktop.save_png(path, self.desktop.geometry(self.window, frame=True))
        with open(path, 'rb') as png:
            header = png.read(24)
        self.assertEqual(b'\x89PNG', header[:4])
        width, height = int.from_bytes(header[16:20], 'big'), int.from_bytes(header[20:24], 'big')
        self.assertEqual(self.desktop.geometry(self.window, frame=True)[2:], (width, height))

    def test_accessible_tree_names_the_buttons(self):
        tree = self.desktop.accessible_tree('kestrin-bare-window')
        buttons = {b['name'] for b in find_accessibles(tree, role='push button')}
        self.assertLessEqual({'Calculate', 'Copy to Clipboard'}, buttons)


if __name__ == '__main__':
    unittest.main(verbosity=2)
