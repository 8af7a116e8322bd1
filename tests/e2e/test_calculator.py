"""Kestrin driven from outside the process, as a user drives it: typing, pasting,
calculating, the message boxes and the clipboard, on Xvfb with openbox.

    KESTRIN=build/Kestrin KESTRIN_BATCH=build/app/kestrin-batch/kestrin-batch \
        PYTHONPATH=tests/tools /usr/bin/python3 tests/e2e/test_calculator.py
"""

import json
import os
import subprocess
import threading
import unittest

from harness import HERE, SYSTEM_PYTHON, wait_for
from kestrin import APP_TITLE, COPY, QUANTITIES, KestrinTestCase, batch_line, export_text

ALL_ENABLED = {q: True for q in QUANTITIES}


class Calculating(KestrinTestCase):

    def fields(self, state):
        return {q: state[q][0] for q in QUANTITIES}

    def enabled(self, state):
        return {q: state[q][1] for q in QUANTITIES}

    def test_typical_calculation_from_typing_to_clipboard(self):
        kestrin = self.kestrin
        kestrin.desktop.type('12')  # typing goes straight into the voltage field
        kestrin.type_into('ohm', '4')
        state = kestrin.controls()
        self.assertEqual({'volt': '12', 'watt': '', 'ohm': '4', 'ampere': ''}, self.fields(state))
        self.assertEqual({'volt': True, 'watt': False, 'ohm': True, 'ampere': False},
                         self.enabled(state))
        self.assertEqual((True, False), (state['calculate'], state['copy']))

        kestrin.calculate()
        state = kestrin.controls()
        self.assertEqual({'volt': '', 'watt': '', 'ohm': '', 'ampere': ''}, self.fields(state))
        self.assertEqual(ALL_ENABLED, self.enabled(state))
        self.assertTrue(state['volt'][2], 'the voltage field has the focus again')
        self.assertEqual((False, True), (state['calculate'], state['copy']))

        kestrin.desktop.click(*kestrin.centre(COPY))
        self.assertEqual(('Kestrin', ['Result list is copied to Clipboard']),
                         kestrin.message_box_text())
        clipboard = self.desktop.selection('clipboard')
        kestrin.dismiss_message_box('Escape')
        self.assertEqual(export_text(('12', '36', '4', '3')), clipboard)
        self.assertEqual(37, len(clipboard))
        targets = self.desktop.run(['xclip', '-o', '-selection', 'clipboard', '-t',
                                    'TARGETS']).stdout.split()
        self.assertIn(b'UTF8_STRING', targets)

    def test_confirmation_is_modal_and_closes_every_way(self):
        kestrin = self.kestrin
        kestrin.calculation(volt='12', ohm='4')
        for way in ('Return', 'Escape', 'alt+F4'):  # alt+F4: openbox's close box
            with self.subTest(way=way):
                self.desktop.click(*kestrin.centre(COPY))
                box = kestrin.wait_message_box()
                kestrin.type_into('volt', '7')  # the main window takes no input meanwhile
                self.desktop.xdotool('windowactivate', box)
                self.desktop.key(way)
                self.desktop.wait_no_window('Kestrin')
        self.assertEqual('', kestrin.controls()['volt'][0])

    def test_confirmation_is_centred_on_the_screen(self):
        self.kestrin.calculation(volt='12', ohm='4')
        self.desktop.click(*self.kestrin.centre(COPY))
        x, y, width, height = self.desktop.geometry(self.kestrin.wait_message_box())
        self.assertEqual((640, 512), (round(x + width / 2), round(y + height / 2)),
                         'the centre of the 1280x1024 screen')
        self.kestrin.dismiss_message_box()

    def test_a_very_long_invalid_paste_keeps_its_error_box_on_the_screen(self):
        kestrin = self.kestrin
        kestrin.calculation(volt=('paste', '1' * 99999 + 'x'), ohm='4')
        box = kestrin.wait_message_box()
        x, y, width, height = self.desktop.geometry(box, frame=True)
        self.assertTrue(0 <= x and 0 <= y and x + width <= 1280 and y + height <= 1024,
                        'box at %r on a 1280x1024 screen' % ((x, y, width, height),))
        kestrin.dismiss_message_box()
        kestrin.clear_field('volt')
        kestrin.type_into('volt', '12')
        kestrin.calculate()
        self.assertExport(export_text(('12', '36', '4', '3')))

    def test_a_very_long_field_reads_as_the_text_it_holds(self):
        # Past 10,000 characters the field keeps its text out of Qt's layout; a screen reader
        # still finds an editable text with the whole text, and hears of a key typed into it.
        kestrin = self.kestrin
        text = '12' * 15000
        kestrin.paste_into('volt', text)
        wait_for(lambda: kestrin.controls()['volt'][0] == text, 10,
                 'the long text on the accessibility bus')
        events = self._text_events()
        self.desktop.key('End')
        self.desktop.type('5')
        wait_for(lambda: kestrin.controls()['volt'][0] == text + '5', 10,
                 'the typed digit on the accessibility bus')
        wait_for(lambda: {'type': 'object:text-changed:insert', 'role': 'text', 'name': 'Volts',
                          'detail1': len(text), 'detail2': 1, 'data': '5'} in events, 10,
                 'the inserted digit as an event, in %r' % events)
        wait_for(lambda: any(e['type'] == 'object:text-caret-moved' and e['role'] == 'text'
                             and e['detail1'] == len(text) + 1 for e in events), 10,
                 'the caret after the digit as an event, in %r' % events)

    def _text_events(self):
        """Starts listening to the text events; returns the list they are added to."""
        listener = self.desktop.spawn(
            [SYSTEM_PYTHON, os.path.join(HERE, 'atspi_events.py'), APP_TITLE],
            stdout=subprocess.PIPE)
        self.addCleanup(self.desktop.forget, listener)
        events = []
        ready = threading.Event()

        def read():
            for line in listener.popen.stdout:
                event = json.loads(line)
                if event['type'] == 'ready':
                    ready.set()
                else:
                    events.append(event)

        threading.Thread(target=read, daemon=True).start()
        self.assertTrue(ready.wait(30), 'the event listener did not start')
        return events

    def test_each_pair_of_given_quantities(self):
        pairs = (
            (dict(volt='10', watt='50'), ('10', '50', '2', '5')),
            (dict(volt='12', ohm='4'), ('12', '36', '4', '3')),
            (dict(volt='230', ampere='0.5'), ('230', '115', '460', '0.5')),
            (dict(watt='2', ohm='8'), ('4', '2', '8', '0.5')),
            (dict(watt='100', ampere='2'), ('50', '100', '25', '2')),
            (dict(ohm='5', ampere='3'), ('15', '45', '5', '3')),
        )
        for given, _ in pairs:
            self.kestrin.calculation(**given)
        self.assertExport(export_text(*(row for _, row in pairs)))

    def test_rejected_characters_never_reach_the_field(self):
        self.desktop.set_selection('99', 'clipboard')
        cases = (  # what is typed into the voltage field, what the row records
            ('letters', ['1a2B'], ('12', '36', '4', '3')),
            ('minus', ['-8'], ('8', '16', '4', '2')),
            ('second separator', ['1.2.5'], ('1.25', '0.390625', '4', '0.3125')),
            ('Ctrl+V', ['3', ('ctrl+v',), '6'], ('36', '324', '4', '9')),
        )
        for _, keys, _ in cases:
            self.kestrin.click_field('volt')
            for part in keys:
                if isinstance(part, tuple):
                    self.desktop.key(*part)
                else:
                    self.desktop.type(part)
            self.kestrin.type_into('ohm', '4')
            self.kestrin.calculate()
        self.assertExport(export_text(*(row for _, _, row in cases)))

    def test_pasted_text_passes_no_filter(self):
        self.kestrin.calculation(volt=('paste', '-12'), ohm='4')  # middle-click
        self.kestrin.calculation(volt=('paste', '1.5e3'), ampere='2')
        self.desktop.set_selection('+2E1', 'clipboard')
        self.kestrin.click_field('watt')
        self.desktop.key('shift+Insert')
        self.kestrin.type_into('ohm', '5')
        self.kestrin.calculate()
        self.assertExport(export_text(('-12', '36', '4', '-3'), ('1.5e3', '3000', '750', '2'),
                                      ('10', '+2E1', '5', '2')))

    def test_a_paste_keeps_its_first_line(self):
        # A value copied with its line break, from a spreadsheet cell or a terminal.
        self.kestrin.calculation(volt=('paste', '12\n'), ohm='4')  # middle-click
        self.desktop.set_selection('230\r\n0.5\r\n', 'clipboard')
        self.kestrin.click_field('volt')
        self.desktop.key('shift+Insert')
        self.kestrin.type_into('ampere', '0.5')
        self.kestrin.calculate()
        self.assertExport(export_text(('12', '36', '4', '3'), ('230', '115', '460', '0.5')))

    def test_enter_presses_the_focused_button(self):
        self.kestrin.type_into('volt', '12')
        self.kestrin.type_into('ohm', '4')
        # Enter in a field calculates nothing; Tab goes on to "Calculate", where it does.
        self.desktop.key('Return', 'Tab', 'Return')
        self.assertExport(export_text(('12', '36', '4', '3')))

    def test_invalid_pasted_text_shows_the_error_and_can_be_corrected(self):
        kestrin = self.kestrin
        kestrin.calculation(volt=('paste', '12abc'), ohm='4')
        self.assertEqual(('Kestrin', ["'12abc' is not a valid floating point value."]),
                         kestrin.message_box_text())
        self.assertEqual('Kestrin', self.desktop.window_name(kestrin.wait_message_box()))
        kestrin.dismiss_message_box()

        state = kestrin.controls()
        self.assertEqual({'volt': '12abc', 'watt': '', 'ohm': '4', 'ampere': ''},
                         self.fields(state))
        self.assertEqual((True, False), (state['calculate'], state['copy']))

        kestrin.clear_field('volt')
        kestrin.desktop.type('12')
        kestrin.calculate()
        self.assertExport(export_text(('12', '36', '4', '3')))

    def test_failure_after_the_first_derived_value_leaves_three_fields(self):
        kestrin = self.kestrin
        kestrin.calculation(volt='5', ampere='0')
        self.assertEqual(('Kestrin', ['Floating point division by zero.']),
                         kestrin.message_box_text())
        kestrin.dismiss_message_box()

        state = kestrin.controls()
        self.assertEqual({'volt': '5', 'watt': '0', 'ohm': '', 'ampere': '0'}, self.fields(state))
        self.assertEqual(ALL_ENABLED, self.enabled(state))
        self.assertEqual((False, False), (state['calculate'], state['copy']))

        # Back to two given values: empty the power and the current, give a resistance.
        kestrin.clear_field('watt')
        kestrin.clear_field('ampere')
        kestrin.type_into('ohm', '2')
        kestrin.calculate()
        self.assertExport(export_text(('5', '12.5', '2', '2.5')))

    def test_newest_row_stays_in_view_and_the_export_equals_the_batch_output(self):
        calculations = (
            dict(volt='12', ohm='4'), dict(volt='5', ohm='3'), dict(watt='100', ampere='2'),
            dict(volt='230', ampere='0.5'), dict(watt='2', ohm='8'),
            dict(ohm='1000000', ampere='0.001'), dict(volt='1.5', watt='0.75'),
            dict(volt='.5', ohm='5.'), dict(watt='1', ampere='3'), dict(volt='9', ohm='0.3'),
            dict(watt='0.1', ohm='0.4'), dict(volt='7.25', ohm='0.5'),
        )
        for given in calculations:
            self.kestrin.calculation(**given)

        # More rows than the list's height: the newest row is in view below the header
        # row, which stays in view too, while the oldest row has gone out of view.
        tree = self.kestrin.controls()['tree']
        tables = [t for t in _nodes(tree) if t['role'] == 'table']
        self.assertEqual(1, len(tables), 'one result list')
        table = tables[0]
        named = {n['name']: n for n in _nodes(table) if n['name'] and 'extents' in n}
        self.assertIn('Volts', named, 'the header row')
        header = named['Volts']
        self.assertIn('showing', header['states'])
        header_bottom = header['extents'][1] + header['extents'][3]
        table_bottom = table['extents'][1] + table['extents'][3]
        self.assertGreaterEqual(header['extents'][1], table['extents'][1])
        for text in ('7.25', '105.125', '14.5'):
            with self.subTest(cell=text):
                self.assertIn(text, named)
                top, height = named[text]['extents'][1], named[text]['extents'][3]
                self.assertIn('showing', named[text]['states'])
                self.assertGreaterEqual(top, header_bottom)
                self.assertLessEqual(top + height, table_bottom)
        self.assertLess(named['36']['extents'][1], header_bottom, 'the oldest row out of view')

        expected = self.batch([batch_line(given) for given in calculations])
        self.assertEqual(13, expected.count(b'\r\n') + 1)
        self.assertExport(expected)


def _nodes(tree):
    yield tree
    for child in tree.get('children', []):
        yield from _nodes(child)


if __name__ == '__main__':
    unittest.main(verbosity=2)
