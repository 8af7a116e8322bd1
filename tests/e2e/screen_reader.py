"""Orca, the real screen reader, on a test desktop: what it says, read from its debug log.

Orca writes every utterance to its debug file as a `SPEECH OUTPUT: '<text>'` line, also
without a speech synthesiser. It opens that file fully buffered, so the last lines would
reach a plain file only kilobytes later; the file handed to it here is a pseudo-terminal,
on which Python buffers by the line, and a thread of ours drains it as it comes.
"""

import os
import pty
import re
import subprocess
import threading
import tty

from harness import wait_for

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{.*\})?$")
OTHER_ORCA = 'Another Orca process is already running'


class Orca:
    """One Orca on the desktop's accessibility bus, with fresh settings, until stopped."""

    def __init__(self, desktop, start_timeout=90.0):
        if not desktop.accessibility:
            raise RuntimeError('Orca needs a desktop with an accessibility bus')
        self.desktop = desktop
        self._lines = []
        self._lock = threading.Lock()
        home = os.path.join(desktop.tmp, 'orca-home')
        os.makedirs(home, exist_ok=True)
        master, self._slave = pty.openpty()
        tty.setraw(self._slave)  # no line-ending translation
        self._reader = threading.Thread(target=self._drain, args=(master,), daemon=True)
        self._reader.start()
        self._output = os.path.join(desktop.tmp, 'orca-output.txt')
        with open(self._output, 'wb') as output:
            self.process = desktop.spawn(
                ['orca', '-u', os.path.join(desktop.tmp, 'orca-settings'),
                 '--debug-file', os.ttyname(self._slave)],
                name='orca', env={'HOME': home}, stdout=output, stderr=subprocess.STDOUT)
        try:
            wait_for(self._started, start_timeout, 'Orca to say that it is on', interval=0.2)
        except BaseException:
            self.stop()
            raise

    def _started(self):
        if not self.process.running():
            with open(self._output, encoding='utf-8', errors='replace') as output:
                said = output.read()
            raise RuntimeError('Orca ended at start (%s): %s' % (
                self.process.popen.returncode,
                'another Orca of this user runs' if OTHER_ORCA in said else said.strip()))
        return 'Screen reader on.' in self.utterances()

    def _drain(self, fd):
        pending = b''
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # the terminal is gone
                break
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b'\n')
            with self._lock:
                self._lines.extend(line.decode(errors='replace').rstrip('\r') for line in lines)
        os.close(fd)

    def utterances(self):
        """Everything Orca has said so far, one string per utterance."""
        with self._lock:
            lines = list(self._lines)
        return [m.group(1) for m in map(UTTERANCE.search, lines) if m]

    def mark(self):
        """A place in what Orca said, to read what it says after it."""
        return len(self.utterances())

    def said_since(self, mark):
        return self.utterances()[mark:]

    def wait_for_speech(self, mark, predicate, timeout=60.0, what='an utterance'):
        """Waits until the utterances after mark satisfy predicate; returns them."""
        seen = []

        def satisfied():
            seen[:] = self.said_since(mark)
            return predicate(seen)

        try:
            wait_for(satisfied, timeout, what, interval=0.1)
        except TimeoutError as error:
            raise AssertionError('%s; Orca said %r' % (error, seen)) from None
        return list(seen)

    def stop(self):
        """Ends Orca by its process id (SIGTERM, then SIGKILL); it may outlive its bus."""
        self.desktop.forget(self.process)
        if self._slave is not None:
            os.close(self._slave)  # the reader then sees the terminal close
            self._slave = None
        self._reader.join(5)
