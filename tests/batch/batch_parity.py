#!/usr/bin/python3
"""kestrin-batch built for another platform, run here through its runner (wine64 for Windows,
qemu for ARM Linux), must answer every input exactly as this machine's build does: the same
standard output and error, byte for byte, and the same exit code.

On Windows only what speaks to a Windows user differs on purpose, and is compared apart: the
help (the regional settings instead of LC_NUMERIC, cmd examples, "/?", CR LF) and file names
holding characters that are escaped (<U+HHHH>, with a backslash left a path's own). Those are
checked against the host's where they must agree (the options described, the exit codes).

batch_parity.py HOST_BATCH OTHER_BATCH --locale {registry,environment} -- RUNNER...

RUNNER is the command that runs the other build's programs. The user's decimal comma reaches a
POSIX build through the environment (LC_ALL), a Windows build through the registry of the
runner's prefix (set with the runner's own reg); "registry" also marks the Windows build.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

_parser = argparse.ArgumentParser()
_parser.add_argument("host")
_parser.add_argument("other")
_parser.add_argument("--locale", choices=("registry", "environment"), required=True)
_parser.add_argument("runner", nargs="+")
ARGS = _parser.parse_args()
HOST, OTHER, RUNNER = ARGS.host, ARGS.other, ARGS.runner
# The browser build's batch, run by node.
NODE = os.path.basename(RUNNER[0]) in ("node", "nodejs")
TIMEOUT = 300


def generated_lines(seed, count):
    """Lines a user or a script might feed it, mixed with the kinds of mistakes they make."""
    rng = random.Random(seed)
    numbers = ["12", "4", "0", "0.5", "1e3", "-3", "1.5e-2", "7.", ".25", "1e400", "abc", " 5",
               "5 ", "", "1,5", "0x10", "+2", "1e-400", "123456789012345678901234567890"]
    lines = []
    for _ in range(count):
        cells = ["", "", "", ""]
        for index in rng.sample(range(4), rng.choice([2, 2, 2, 1, 3])):
            cells[index] = rng.choice(numbers)
        line = "\t".join(cells[: rng.choice([2, 3, 4, 4, 4])]).encode()
        line += rng.choice([b"\n", b"\n", b"\r\n"])
        lines.append(line)
    return b"".join(lines)


HOSTILE = b"".join([
    b"\xef\xbb\xbf",                                 # a byte order mark
    b"Volts\tWatts\tOhms\tAmperes\t\r\n",            # an export's header
    b"12\t\t4\t\r\n",
    b"\r\n", b"\n",                                  # empty lines
    b"1\t2\t\t\t\n",                                 # an empty fifth cell
    b"1\t2\t\t\tx\n",                                # a fifth cell
    b"1\t\xff\xfe\n",                                # invalid UTF-8
    b"1\t\xc3\n",                                    # a cut sequence
    b"\xed\xa0\x80\t1\n",                            # an encoded surrogate
    b"1\x1b[31m\t2\n",                               # an escape sequence
    b"1\xc2\x9b\t2\n",                               # a C1 control
    b"1\x00\t2\n",                                   # a NUL byte
    b"1\r\t2\n",                                     # a lone CR inside
    "\u00b2\t\u0663\t\t\n".encode(),                 # digits of other scripts
    b"9" * (1 << 20) + b"\t1\n",                     # longer than 1 MiB
    b"1" * ((1 << 20) - 2) + b"\t1\r\n",             # exactly 1 MiB
    b"3\t\t\t1.5",                                   # the last line without LF
])


class BatchParity(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="kestrin-parity-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def run_both(self, args, data=b"", host_env=None):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("LANG", None)
        host = subprocess.run([HOST] + args, input=data, capture_output=True, cwd=self.dir,
                              env=dict(env, **(host_env or {})), timeout=TIMEOUT)
        other_env = dict(env, **(host_env or {})) if ARGS.locale == "environment" else env
        other = subprocess.run(RUNNER + [OTHER] + args, input=data, capture_output=True,
                               cwd=self.dir, env=other_env, timeout=TIMEOUT)
        return host, other

    def assert_same(self, args, data=b"", host_env=None):
        host, other = self.run_both(args, data, host_env)
        self.assertEqual(other.stderr, host.stderr, args)
        self.assertEqual(other.stdout, host.stdout, args)
        self.assertEqual(other.returncode, host.returncode, args)
        return host

    def write(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as file:
            file.write(data)

    def test_generated_lines(self):
        for seed in (1, 2):
            data = generated_lines(seed, 5000)
            for args in ([], ["--rows"], ["--decimal-separator", ","]):
                with self.subTest(seed=seed, args=args):
                    result = self.assert_same(args, data)
                    self.assertIn(b"\r\n", result.stdout)  # it calculated something

    def test_hostile_lines(self):
        for args in ([], ["--rows"], ["--decimal-separator", ","], ["-"]):
            with self.subTest(args=args):
                result = self.assert_same(args, HOSTILE)
                self.assertEqual(result.returncode, 1)

    def test_files_and_names(self):
        self.write("first.tsv", b"12\t\t4\t\r\n")
        self.write("z\u00e4hlung \u4e2d.tsv", b"\xef\xbb\xbf1\t2\nbad\t1\n")
        os.makedirs(os.path.join(self.dir, "folder"), exist_ok=True)
        cases = [
            ["first.tsv", "-", "z\u00e4hlung \u4e2d.tsv"],  # in order, a name beyond the code page
            ["first.tsv", "missing.tsv"],                  # cannot read: usage error, no output
            ["folder"],
            ["--rows", "first.tsv", "first.tsv"],
        ]
        for args in cases:
            with self.subTest(args=args):
                self.assert_same(args, b"5\t\t3\n")

    def test_options(self):
        for args in (["--version"], ["--bogus"], ["--b\u00f6gus\u001b"],
                     ["--decimal-separator"], ["--decimal-separator", "x"],
                     ["--decimal-separator", "\u0663"], ["--decimal-separator", "\u00b7"]):
            with self.subTest(args=args):
                self.assert_same(args, b"1\xc2\xb75\t2\n")

    def test_help_in_each_systems_words(self):
        if ARGS.locale != "registry":
            self.assert_same(["--help"])
            return
        host, windows = self.run_both(["--help"])
        self.assertEqual((host.returncode, windows.returncode), (0, 0))
        self.assertEqual(windows.stderr, b"")
        self.assertIn(b"\r\n", windows.stdout)
        self.assertNotIn(b"\r\n", host.stdout)
        self.assertIn(b"the regional settings", windows.stdout)
        self.assertNotIn(b"LC_NUMERIC", windows.stdout)
        # The same options are described, from the same usage line.
        for line in host.stdout.split(b"\n"):
            if line.startswith(b"  -") or line.startswith(b"Usage:"):
                self.assertIn(line.split(b"  ")[0] if line.startswith(b"Usage:")
                              else line.split()[0], windows.stdout)

    def run_redirected(self, command, redirection, data=b""):
        """The command with standard streams closed or sent elsewhere by the shell."""
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("LANG", None)
        return subprocess.run(["sh", "-c", 'exec "$@" ' + redirection, "sh"] + command,
                              input=data, capture_output=True, cwd=self.dir, env=env,
                              timeout=TIMEOUT)

    def test_closed_and_failing_streams(self):
        # Node's: wine and qemu open files of their own, which may take a closed descriptor's
        # number before the program starts.
        if not NODE:
            return
        self.write("lines.tsv", b"12\t\t4\t\r\n")
        cases = [
            (">&-", ["lines.tsv"]),          # nowhere to write: "Bad file descriptor"
            ("<&-", ["lines.tsv", "-"]),     # no input at all: "not open"
            ("2>&- >&-", ["lines.tsv"]),     # the failure cannot even be told: only the status
            (">/dev/full", ["lines.tsv"]),   # "No space left on device"
            ("</dev/null", ["-"]),           # an empty input is no failure
            (">/dev/null", ["lines.tsv"]),
        ]
        for redirection, args in cases:
            with self.subTest(redirection=redirection):
                host = self.run_redirected([HOST] + args, redirection)
                other = self.run_redirected(RUNNER + [OTHER] + args, redirection)
                self.assertEqual(other.stderr, host.stderr)
                self.assertEqual(other.stdout, host.stdout)
                self.assertEqual(other.returncode, host.returncode)
        self.assertEqual(host.returncode, 0)

    def test_a_reader_that_quits(self):
        # Linux dies of SIGPIPE, quietly; node cannot be killed by it and ends quietly with 1.
        if not NODE:
            return
        self.write("many.tsv", b"".join(b"%d\t\t2\t\n" % i for i in range(1, 100000)))
        results = []
        for command in ([HOST], RUNNER + [OTHER]):
            # The status of the program itself, the first of the pipeline.
            done = subprocess.run(["bash", "-c", '"$@" many.tsv 2>stderr.txt | head -c 10 '
                                   '>/dev/null; echo "${PIPESTATUS[0]}"', "bash"] + command,
                                  capture_output=True, cwd=self.dir, timeout=TIMEOUT)
            with open(os.path.join(self.dir, "stderr.txt"), "rb") as file:
                results.append((done.stdout.strip(), file.read()))
        host, other = results
        self.assertEqual(host, (b"141", b""))
        self.assertEqual(other, (b"1", b""))

    def test_locales_as_the_c_library_finds_them(self):
        # The separator of the locale glibc loads, and the C locale's point where it loads none.
        if ARGS.locale == "registry":
            return
        locales = os.path.join(self.dir, "all-locales")
        empty = os.path.join(self.dir, "no-locales")
        os.makedirs(empty, exist_ok=True)
        names = ["en_US", "de_DE", "fr_CH", "ar_EG", "ar_SA", "fa_IR", "he_IL", "hi_IN", "ps_AF"]
        for name in names:
            subprocess.run(["localedef", "-i", name, "-f", "UTF-8",
                            os.path.join(locales, name + ".UTF-8")], capture_output=True)
        data = "1.5\t\t2\n1,5\t\t2\n1\u066b5\t\t2\n".encode()
        cases = [{"LOCPATH": locales, "LC_ALL": name + ".UTF-8"} for name in names] + [
            {"LOCPATH": empty, "LC_ALL": "de_DE.UTF-8"},                 # not on the machine
            {"LOCPATH": locales, "LC_ALL": "de_DE.utf8"},                # no such folder
            {"LOCPATH": locales, "LANG": "fr_CH.UTF-8", "LC_NUMERIC": "de_DE.UTF-8"},
            {"LOCPATH": locales, "LANG": "xx_XX.UTF-8", "LC_NUMERIC": "de_DE.UTF-8"},
            {"LOCPATH": locales, "LANG": "de_DE.UTF-8"},
        ]
        for env in cases:
            with self.subTest(env=env):
                environment = dict(env)
                if "LC_ALL" not in environment:
                    environment["LC_ALL"] = ""
                self.assert_same([], data, environment)

    def test_comma_locale(self):
        locales = os.path.join(self.dir, "locales")
        os.makedirs(locales, exist_ok=True)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(locales, "de_DE.UTF-8")], check=True, capture_output=True)
        german = {"LOCPATH": locales, "LC_ALL": "de_DE.UTF-8"}
        key = r"HKCU\Control Panel\International"
        reg = RUNNER + ["reg", "add", key, "/v", "sDecimal", "/f", "/d"]
        if ARGS.locale == "registry":
            subprocess.run(reg + [","], check=True, capture_output=True, timeout=TIMEOUT)
        try:
            data = b"1,5\t\t2\t\n1.5\t\t2\t\n" + generated_lines(3, 500).replace(b".", b",")
            for args in ([], ["--decimal-separator", "."]):
                with self.subTest(args=args):
                    result = self.assert_same(args, data, german)
                    self.assertIn(b"\t0,75\t" if not args else b"\t0.75\t", result.stdout)
        finally:
            if ARGS.locale == "registry":
                subprocess.run(reg + ["."], check=True, capture_output=True, timeout=TIMEOUT)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
