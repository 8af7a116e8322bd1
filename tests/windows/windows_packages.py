#!/usr/bin/python3
"""The Windows packages: the zip holds the programs, which run from wherever it is unpacked; the
installer puts them into Program Files with a Start-menu entry for the window, and removing it
leaves none of that behind.

windows_packages.py ZIP MSI WINE_RUN WINE_PREFIX "PROGRAM;..."
"""

import getpass
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

ZIP, MSI, WINE_RUN, PREFIX, PROGRAMS = sys.argv[1:6]
PROGRAMS = [name + ".exe" for name in PROGRAMS.split(";")]
TIMEOUT = 300
PACKAGE = os.path.splitext(os.path.basename(ZIP))[0]
INSTALLED = os.path.join(PREFIX, "drive_c", "Program Files", "Kestrin")
# The installer asks for every user's Start menu; wine's msiexec uses the installing user's.
MENU_ENTRIES = [os.path.join(PREFIX, "drive_c", base, "Microsoft", "Windows", "Start Menu",
                             "Programs", "Kestrin Calculater.lnk")
                for base in ("ProgramData", os.path.join("users", getpass.getuser(),
                                                         "AppData", "Roaming"))]


def wine(*args):
    return subprocess.run([WINE_RUN, PREFIX] + list(args), capture_output=True, timeout=TIMEOUT)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WindowsPackages(unittest.TestCase):
    def assert_batch_runs(self, program):
        result = wine(program, "--version")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith(b"kestrin-batch "), result.stdout)
        result = subprocess.run([WINE_RUN, PREFIX, program], input=b"12\t\t4\t\n",
                                capture_output=True, timeout=TIMEOUT)
        self.assertEqual(result.stdout, b"Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t")

    def test_zip_holds_the_programs_which_run_where_it_is_unpacked(self):
        with zipfile.ZipFile(ZIP) as archive:
            names = sorted(archive.namelist())
            expected = sorted(f"{PACKAGE}/{name}" for name in PROGRAMS + ["LICENSE.txt"])
            self.assertEqual([name for name in names if not name.endswith("/")], expected)
            place = tempfile.mkdtemp(prefix="kestrin-zip-")
            try:
                archive.extractall(place)
                self.assert_batch_runs(os.path.join(place, PACKAGE, "kestrin-batch.exe"))
            finally:
                shutil.rmtree(place)

    def test_installer_installs_and_removes_cleanly(self):
        result = wine("msiexec", "/i", windows_path(MSI), "/qn")
        self.assertEqual(result.returncode, 0, result.stderr)
        try:
            self.assertEqual(sorted(os.listdir(INSTALLED)), sorted(PROGRAMS + ["LICENSE.txt"]))
            self.assertEqual(any(map(os.path.exists, MENU_ENTRIES)), "Kestrin.exe" in PROGRAMS)
            self.assert_batch_runs(os.path.join(INSTALLED, "kestrin-batch.exe"))
        finally:
            result = wine("msiexec", "/x", windows_path(MSI), "/qn")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.exists(INSTALLED))
        self.assertFalse(any(map(os.path.exists, MENU_ENTRIES)))
        listed = wine("reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                      "/s", "/f", "Kestrin", "/d")
        self.assertNotIn(b"Kestrin", listed.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
