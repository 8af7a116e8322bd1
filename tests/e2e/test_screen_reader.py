"""Kestrin with a screen reader: what Orca says after a calculation, and how the window and
the message boxes present themselves on the accessibility bus.

    KESTRIN=build/Kestrin PYTHONPATH=tests/tools /usr/bin/python3 tests/e2e/test_screen_reader.py
"""

import unittest

from harness import find_accessibles, wait_for
from kestrin import APP_TITLE, COPY, WINDOW_TITLE, KestrinTestCase
from screen_reader import Orca


def spoken(utterances):
    return ' '.join(utterances)


class WithOrca(KestrinTestCase):
    """Orca runs before Kestrin starts, as on a blind user's desktop."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.orca = Orca(cls.desktop)
        except BaseException:
            cls.desktop.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.orca.stop()
        super().tearDownClass()

    def say_after(self, action, expected, what):
        """Runs action and waits until Orca has said every text in expected since."""
        mark = self.orca.mark()
        action()
        return self.orca.wait_for_speech(
            mark, lambda said: all(text in spoken(said) for text in expected), what=what)

    def test_a_calculation_is_announced_with_the_result_and_the_focused_field(self):
        desktop = self.desktop
        self.orca.wait_for_speech(0, lambda said: 'Volts text.' in said,
                                  what='Orca to present the voltage field')
        # Each step waits for Orca's echo, so no key overtakes the screen reader.
        self.say_after(lambda: desktop.type('12'), ['2'], 'the echo of "12"')
        self.say_after(lambda: desktop.key('Tab', 'Tab'), ['Ohms text.'], 'the resistance field')
        self.say_after(lambda: desktop.type('4'), ['4'], 'the echo of "4"')
        self.say_after(lambda: desktop.key('Tab'), ['Calculate push button.'], 'the button')

        said = self.say_after(lambda: desktop.key('space'),
                              ['12 volts, 36 watts, 4 ohms, 3 amperes', 'Volts text.'],
                              'the result and the focused field')
        # The focus first, then what it carries: Orca speaks the field with its description.
        focus = said.index('Volts text.')
        self.assertIn('12 volts, 36 watts, 4 ohms, 3 amperes', spoken(said[focus:]))

        # The announcement belongs to that moment: back in the field, it is a field again.
        self.say_after(lambda: desktop.key('Tab'), ['Watts text.'], 'the power field')
        said = self.say_after(lambda: desktop.key('shift+Tab'), ['Volts text.'],
                              'the voltage field')
        self.assertNotIn('volts,', spoken(said))


class OnTheAccessibilityBus(KestrinTestCase):

    def tree(self):
        return self.desktop.accessible_tree(APP_TITLE)

    def open_alert(self):
        return wait_for(lambda: (find_accessibles(self.tree(), role='alert') or [None])[0],
                        10, 'an alert on the accessibility bus')

    def test_main_window_is_a_frame(self):
        windows = self.tree()['children']
        self.assertEqual([('frame', WINDOW_TITLE)], [(w['role'], w['name']) for w in windows])

    def test_error_box_says_error_and_the_confirmation_does_not(self):
        kestrin = self.kestrin
        kestrin.calculation(volt='5', ohm='0')  # division by zero
        error = self.open_alert()
        kestrin.dismiss_message_box()
        kestrin.clear_field('ohm')
        kestrin.calculation(ohm='4')
        self.desktop.click(*kestrin.centre(COPY))
        confirmation = self.open_alert()
        kestrin.dismiss_message_box()

        self.assertEqual(('alert', APP_TITLE, 'Error'),
                         (error['role'], error['name'], error['description']))
        self.assertEqual(('alert', APP_TITLE, ''),
                         (confirmation['role'], confirmation['name'],
                          confirmation['description']))

    def test_the_announcement_is_the_focused_fields_description_until_the_focus_leaves(self):
        kestrin = self.kestrin
        kestrin.calculation(volt='5', ampere='2')

        def volts():
            return find_accessibles(self.tree(), role='text', name='Volts')[0]

        field = wait_for(lambda: (lambda n: n if 'focused' in n['states'] else None)(volts()),
                         10, 'the focus in the voltage field')
        self.assertEqual('5 volts, 10 watts, 2.5 ohms, 2 amperes', field['description'])
        kestrin.click_field('ohm')
        wait_for(lambda: volts()['description'] == '', 10, 'the description to be withdrawn')


if __name__ == '__main__':
    unittest.main(verbosity=2)
