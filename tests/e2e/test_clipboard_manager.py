"""What happens to the exported text when Kestrin exits: a clipboard manager keeps it,
without one the clipboard empties.

    KESTRIN=build/Kestrin KESTRIN_CLIPBOARD_MANAGER=build/tests/e2e/kestrin-test-clipboard-manager \
        PYTHONPATH=tests/tools /usr/bin/python3 tests/e2e/test_clipboard_manager.py
"""

import os
import select
import subprocess
import unittest

from harness import wait_for
from kestrin import KestrinTestCase, export_text

MANAGER = os.environ.get('KESTRIN_CLIPBOARD_MANAGER',
                         'build/tests/e2e/kestrin-test-clipboard-manager')


class ClipboardAfterExit(KestrinTestCase):
    accessibility = False

    def read_line(self, process, timeout=10.0):
        ready = select.select([process.popen.stdout], [], [], timeout)[0]
        return process.popen.stdout.readline().decode().strip() if ready else None

    def export_and_close(self):
        self.kestrin.calculation(volt='12', ohm='4')
        self.assertEqual(export_text(('12', '36', '4', '3')), self.kestrin.export())
        self.assertEqual(0, self.kestrin.close_window())

    def test_a_clipboard_manager_keeps_the_export_after_kestrin_exits(self):
        manager = self.desktop.spawn([MANAGER], name='clipboard manager',
                                     stdout=subprocess.PIPE)
        self.addCleanup(self.desktop.forget, manager)
        self.assertEqual('ready', self.read_line(manager))

        self.export_and_close()
        self.assertEqual('saved 37 bytes', self.read_line(manager))
        self.assertEqual(export_text(('12', '36', '4', '3')), self.desktop.selection('clipboard'))

    def test_without_a_manager_the_clipboard_empties_when_kestrin_exits(self):
        self.export_and_close()
        wait_for(lambda: self.desktop.selection('clipboard') is None, 5,
                 'the clipboard to have no owner')


if __name__ == '__main__':
    unittest.main(verbosity=2)
