#!/usr/bin/python3
"""The Windows packages: the zip holds the programs, which run from wherever it is unpacked; the
installer puts them into Program Files with a Start-menu entry for the window, and removing it
leaves none of that behind. A newer or rebuilt installer replaces the installed Kestrin (of
either architecture) in place and an older one is refused, so that a machine has at most one
Kestrin. The installers' tables are checked for what Windows Installer relies on: a per-machine
package, one component per file keyed by it, the files' versions, the upgrade rows.

windows_packages.py --zip ZIP --msi MSI [--x86-msi MSI] --wine-run RUN --prefix PREFIX
                    --programs "PROGRAM;..." --version PROJECT_VERSION
"""

import argparse
import getpass
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import uuid
import zipfile

parser = argparse.ArgumentParser()
parser.add_argument("--zip", required=True)
parser.add_argument("--msi", required=True)
parser.add_argument("--x86-msi", help="the i686 build's installer, when that tree is named")
parser.add_argument("--wine-run", required=True)
parser.add_argument("--prefix", required=True)
parser.add_argument("--programs", required=True)
parser.add_argument("--version", required=True)
ARGS, _ = parser.parse_known_args()

ZIP, MSI, X86_MSI, WINE_RUN, PREFIX = ARGS.zip, ARGS.msi, ARGS.x86_msi, ARGS.wine_run, ARGS.prefix
PROGRAMS = [name + ".exe" for name in ARGS.programs.split(";")]
FILES = PROGRAMS + ["LICENSE.txt"]
TIMEOUT = 300
PACKAGE = os.path.splitext(os.path.basename(ZIP))[0]
DRIVE_C = os.path.join(PREFIX, "drive_c")
INSTALLED = {"x64": os.path.join(DRIVE_C, "Program Files", "Kestrin"),
             "x86": os.path.join(DRIVE_C, "Program Files (x86)", "Kestrin")}
# The installer asks for every user's Start menu; wine's msiexec uses the installing user's.
MENU_ENTRIES = [os.path.join(DRIVE_C, base, "Microsoft", "Windows", "Start Menu", "Programs",
                             "Kestrin Calculater.lnk")
                for base in ("ProgramData", os.path.join("users", getpass.getuser(), "AppData",
                                                         "Roaming"))]
# "Apps & features" lists these keys' subkeys: the 64-bit programs' and the 32-bit ones'.
UNINSTALL_KEYS = [r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                  r"HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall"]
# msiexec's exit code for a failed install (ERROR_INSTALL_FAILURE), as wine's exit status
# carries it: the low byte only.
INSTALL_FAILURE = 1603 & 0xFF

# Upgrade.Attributes bits.
MIGRATE_FEATURES = 0x1
ONLY_DETECT = 0x2
VERSION_MIN_INCLUSIVE = 0x100
VERSION_MAX_INCLUSIVE = 0x200
# Component.Attributes bit of a 64-bit component.
COMPONENT_64BIT = 0x100


def installer_version(project_version):
    """What the installer's ProductVersion must be: Windows Installer compares three fields, so
    the fourth is folded into the third."""
    major, minor, patch, tweak = (list(map(int, project_version.split("."))) + [0])[:4]
    return f"{major}.{minor}.{patch * 1000 + tweak}"


def wine(*args):
    return subprocess.run([WINE_RUN, PREFIX] + list(args), capture_output=True, timeout=TIMEOUT)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def table(msi, name):
    """The rows of one of the installer's tables, as dictionaries by column name."""
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True,
                          text=True).stdout
    lines = text.replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(msi):
    return {row["Property"]: row["Value"] for row in table(msi, "Property")}


def summary(msi):
    text = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True,
                          text=True).stdout
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


def new_guid():
    return "{" + str(uuid.uuid4()).upper() + "}"


def copy_as_version(msi, copy, version):
    """A copy of the installer as another build of the given installer version would be: its own
    product and package codes, the version in ProductVersion and in the upgrade rows that name
    the installer's own version. The files stay the same."""
    shutil.copy(msi, copy)
    own = properties(msi)["ProductVersion"]
    queries = [f"UPDATE Property SET Value = '{version}' WHERE Property = 'ProductVersion'",
               f"UPDATE Property SET Value = '{new_guid()}' WHERE Property = 'ProductCode'"]
    columns = ["UpgradeCode", "VersionMin", "VersionMax", "Language", "Attributes", "Remove",
               "ActionProperty"]
    for row in table(msi, "Upgrade"):
        # The version columns are part of the table's key, which UPDATE cannot change.
        row = {name: version if name.startswith("Version") and value == own else value
               for name, value in row.items()}
        values = ", ".join(row[c] if c == "Attributes" else f"'{row[c]}'" for c in columns)
        queries += [f"DELETE FROM Upgrade WHERE ActionProperty = '{row['ActionProperty']}'",
                    f"INSERT INTO Upgrade ({', '.join(columns)}) VALUES ({values})"]
    command = ["msibuild", copy]
    for query in queries:
        command += ["-q", query]
    subprocess.run(command, check=True, capture_output=True)
    info = summary(msi)
    subprocess.run(["msibuild", copy, "-s", info["Subject"], info["Author"], info["Template"],
                    new_guid()], check=True, capture_output=True)
    return copy


def neighbour(msi, step):
    """The installer version step builds after (or before) the installer's own."""
    major, minor, build = map(int, properties(msi)["ProductVersion"].split("."))
    if not 0 <= build + step <= 65535:
        raise ValueError(f"no version {step} from {major}.{minor}.{build}")
    return f"{major}.{minor}.{build + step}"


def version_resource(path):
    """The file version and the language of a program's version resource, found through its PE
    headers and resource directory; None when it has none."""
    with open(path, "rb") as program:
        data = program.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resources_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    if resources_rva == 0:
        return None
    spans = []
    for index in range(sections):
        size, rva, _, raw = struct.unpack_from("<IIII", data, optional + optional_size
                                               + index * 40 + 8)
        spans.append((rva, size, raw))

    def offset(rva):
        return next(raw + rva - start for start, size, raw in spans if start <= rva < start + size)

    root = offset(resources_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, directory + 12)
        return [struct.unpack_from("<II", data, directory + 16 + 8 * i)
                for i in range(named + numbered)]

    version_type = [target for name, target in entries(root) if name == 16]  # RT_VERSION
    if not version_type:
        return None
    level = version_type[0]
    while level & 0x80000000:  # a subdirectory: the first resource, the first language
        level = entries(root + (level & 0x7FFFFFFF))[0][1]
    rva, size = struct.unpack_from("<II", data, root + level)
    block = data[offset(rva):offset(rva) + size]
    # VS_VERSIONINFO: three WORDs, the key "VS_VERSION_INFO" and padding, then VS_FIXEDFILEINFO.
    signature, _, most, least = struct.unpack_from("<IIII", block, 40)
    assert signature == 0xFEEF04BD, hex(signature)
    version = f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"
    key = "Translation\0".encode("utf-16-le")
    at = block.find(key)
    language = str(struct.unpack_from("<H", block, at + len(key) + 2)[0]) if at >= 0 else ""
    return version, language


def kestrin_entries():
    """The installed products named Kestrin that "Apps & features" lists: (view, product code,
    displayed version) each."""
    # Both keys in one wine process: starting one takes about a second.
    queries = " & ".join(f"reg query {key} /s" for key in UNINSTALL_KEYS)
    text = wine("cmd", "/c", queries).stdout.decode("utf-8", "replace")
    found = []
    subkey, values = None, {}
    for line in text.replace("\r", "").split("\n") + ["HKEY_END"]:
        if line.startswith("HKEY_"):
            if values.get("DisplayName") == "Kestrin":
                view = "x86" if "\\Wow6432Node\\" in subkey else "x64"
                found.append((view, subkey.rsplit("\\", 1)[-1], values.get("DisplayVersion")))
            subkey, values = line, {}
        elif line.strip():
            name, _, value = line.strip().partition("    ")
            values[name] = value.partition("    ")[2]
    return sorted(found)


def remove_every_kestrin():
    for _, product, _ in kestrin_entries():
        wine("msiexec", "/x", product, "/qn")


class InstallerTables(unittest.TestCase):
    """The tables of the installers of both architectures, as Windows Installer reads them."""

    def installers(self):
        return [("x64", MSI)] + ([("x86", X86_MSI)] if X86_MSI else [])

    def test_per_machine_with_the_project_version_folded_into_three_fields(self):
        self.assertEqual(installer_version("3.1.0.7"), "3.1.7")
        self.assertEqual(installer_version("1.2.3.14"), "1.2.3014")
        for arch, msi in self.installers():
            with self.subTest(msi=os.path.basename(msi)):
                values = properties(msi)
                self.assertEqual(values["ALLUSERS"], "1")
                self.assertEqual(values["ProductVersion"], installer_version(ARGS.version))
                self.assertEqual(summary(msi)["Template"].split(";")[0],
                                 {"x64": "x64", "x86": "Intel"}[arch])

    def test_upgrade_rows_replace_older_and_equal_versions_and_detect_newer_ones(self):
        for _, msi in self.installers():
            with self.subTest(msi=os.path.basename(msi)):
                values = properties(msi)
                version, code = values["ProductVersion"], values["UpgradeCode"]
                rows = sorted(table(msi, "Upgrade"), key=lambda row: int(row["Attributes"]))
                self.assertEqual([(r["UpgradeCode"], r["VersionMin"], r["VersionMax"],
                                   r["Language"], int(r["Attributes"])) for r in rows],
                                 [(code, version, "", "", ONLY_DETECT),
                                  (code, "", version, "", MIGRATE_FEATURES
                                   | VERSION_MAX_INCLUSIVE)])
                newer, older = rows[0]["ActionProperty"], rows[1]["ActionProperty"]
                # The server side sees what was found only through secure properties.
                self.assertEqual(set(values["SecureCustomProperties"].split(";")), {newer, older})
                self.assertIn(f"NOT {newer}",
                              [r["Condition"] for r in table(msi, "LaunchCondition")])
                sequence = {r["Action"]: int(r["Sequence"])
                            for r in table(msi, "InstallExecuteSequence")}
                self.assertLess(sequence["FindRelatedProducts"], sequence["LaunchConditions"])
                # The older installation goes first, whole, before any of this one is installed.
                self.assertLess(sequence["InstallValidate"], sequence["RemoveExistingProducts"])
                self.assertLess(sequence["RemoveExistingProducts"], sequence["InstallInitialize"])

    def test_one_component_per_file_keyed_by_its_file(self):
        for arch, msi in self.installers():
            with self.subTest(msi=os.path.basename(msi)):
                files = table(msi, "File")
                self.assertEqual(sorted(f["FileName"] for f in files), sorted(FILES))
                components = {c["Component"]: c for c in table(msi, "Component")}
                self.assertEqual(sorted(f["Component_"] for f in files), sorted(components))
                for file in files:
                    component = components[file["Component_"]]
                    self.assertEqual(component["KeyPath"], file["File"])
                    self.assertEqual(component["Directory_"], "INSTALLDIR")
                    self.assertEqual(bool(int(component["Attributes"]) & COMPONENT_64BIT),
                                     arch == "x64")
                self.assertEqual(table(msi, "Registry"), [])

    def test_file_versions_are_the_files_own(self):
        for _, msi in self.installers():
            with self.subTest(msi=os.path.basename(msi)):
                place = tempfile.mkdtemp(prefix="kestrin-msi-")
                self.addCleanup(shutil.rmtree, place)
                subprocess.run(["msiextract", "-C", place, msi], check=True, capture_output=True)
                extracted = {name: os.path.join(folder, name)
                             for folder, _, names in os.walk(place) for name in names}
                hashed = {row["File_"] for row in table(msi, "MsiFileHash")}
                files = {file["FileName"]: file for file in table(msi, "File")}
                for name, file in files.items():
                    found = version_resource(extracted[name]) if name.endswith(".exe") else None
                    self.assertEqual((file["Version"], file["Language"]), found or ("", ""), name)
                    # A versioned file is compared by version, an unversioned one by its hash.
                    self.assertEqual(file["File"] in hashed, found is None, name)
                if "Kestrin.exe" in PROGRAMS:
                    self.assertEqual(files["Kestrin.exe"]["Version"], ARGS.version)

    def test_start_menu_entry_comes_with_the_window(self):
        for _, msi in self.installers():
            with self.subTest(msi=os.path.basename(msi)):
                expected = [("Kestrin Calculater", "ProgramMenuFolder", "Kestrin.exe",
                             "[#Kestrin.exe]")] if "Kestrin.exe" in PROGRAMS else []
                self.assertEqual([(s["Name"], s["Directory_"], s["Component_"], s["Target"])
                                  for s in table(msi, "Shortcut")], expected)

    @unittest.skipUnless(X86_MSI, "no i686 build tree named (-DKESTRIN_I686_BUILD)")
    def test_architectures_are_one_product_with_their_own_components(self):
        # One upgrade code: each architecture's installer replaces the other's installation.
        self.assertEqual(properties(MSI)["UpgradeCode"], properties(X86_MSI)["UpgradeCode"])
        codes = [{c["ComponentId"] for c in table(msi, "Component")} for msi in (MSI, X86_MSI)]
        self.assertEqual(codes[0] & codes[1], set())
        folders = [{d["Directory"]: d["Directory_Parent"] for d in table(msi, "Directory")}
                   for msi in (MSI, X86_MSI)]
        self.assertEqual([f["INSTALLDIR"] for f in folders],
                         ["ProgramFiles64Folder", "ProgramFilesFolder"])


class Installation(unittest.TestCase):
    """The installers under wine's msiexec."""

    def setUp(self):
        remove_every_kestrin()
        self.addCleanup(remove_every_kestrin)
        self.place = tempfile.mkdtemp(prefix="kestrin-msi-")
        self.addCleanup(shutil.rmtree, self.place)

    def install(self, msi):
        return wine("msiexec", "/i", windows_path(msi), "/qn")

    def assert_batch_runs(self, program):
        result = wine(program, "--version")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith(b"kestrin-batch "), result.stdout)
        result = subprocess.run([WINE_RUN, PREFIX, program], input=b"12\t\t4\t\n",
                                capture_output=True, timeout=TIMEOUT)
        self.assertEqual(result.stdout, b"Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t")

    def assert_installed(self, msi, arch):
        """Exactly this installer's product is installed, with its files and menu entry."""
        values = properties(msi)
        self.assertEqual(kestrin_entries(),
                         [(arch, values["ProductCode"], values["ProductVersion"])])
        self.assertEqual(sorted(os.listdir(INSTALLED[arch])), sorted(FILES))
        other = INSTALLED["x86" if arch == "x64" else "x64"]
        self.assertFalse(os.path.exists(other), other)
        self.assertEqual(sum(map(os.path.exists, MENU_ENTRIES)), int("Kestrin.exe" in PROGRAMS))

    def assert_nothing_installed(self):
        self.assertEqual(kestrin_entries(), [])
        for folder in INSTALLED.values():
            self.assertFalse(os.path.exists(folder), folder)
        self.assertFalse(any(map(os.path.exists, MENU_ENTRIES)))

    def run_steps(self, steps):
        """Installs each (what, installer, exit code, the installer then installed, its arch)."""
        for what, msi, code, expected, arch in steps:
            with self.subTest(step=what):
                result = self.install(msi)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assert_installed(expected, arch)

    def test_zip_holds_the_programs_which_run_where_it_is_unpacked(self):
        with zipfile.ZipFile(ZIP) as archive:
            names = sorted(archive.namelist())
            expected = sorted(f"{PACKAGE}/{name}" for name in FILES)
            self.assertEqual([name for name in names if not name.endswith("/")], expected)
            archive.extractall(self.place)
            self.assert_batch_runs(os.path.join(self.place, PACKAGE, "kestrin-batch.exe"))

    def test_installer_installs_and_removes_cleanly(self):
        result = self.install(MSI)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assert_installed(MSI, "x64")
        self.assert_batch_runs(os.path.join(INSTALLED["x64"], "kestrin-batch.exe"))
        result = wine("msiexec", "/x", windows_path(MSI), "/qn")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assert_nothing_installed()

    def test_newer_and_rebuilt_installers_replace_in_place_and_older_ones_are_refused(self):
        older = copy_as_version(MSI, os.path.join(self.place, "older.msi"), neighbour(MSI, -1))
        rebuild = copy_as_version(MSI, os.path.join(self.place, "rebuild.msi"), neighbour(MSI, 0))
        newer = copy_as_version(MSI, os.path.join(self.place, "newer.msi"), neighbour(MSI, 1))
        self.run_steps([
            ("an older version first", older, 0, older, "x64"),
            ("this build replaces it", MSI, 0, MSI, "x64"),
            ("the older one is refused now", older, INSTALL_FAILURE, MSI, "x64"),
            ("a rebuild of the same version replaces this build", rebuild, 0, rebuild, "x64"),
            ("a newer version replaces the rebuild", newer, 0, newer, "x64"),
            ("this build is refused now", MSI, INSTALL_FAILURE, newer, "x64"),
        ])
        self.assert_batch_runs(os.path.join(INSTALLED["x64"], "kestrin-batch.exe"))
        result = wine("msiexec", "/x", windows_path(newer), "/qn")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assert_nothing_installed()

    @unittest.skipUnless(X86_MSI, "no i686 build tree named (-DKESTRIN_I686_BUILD)")
    def test_each_architecture_replaces_the_other(self):
        # The 32-bit programs cannot run here, but wine64's msiexec installs their package.
        x64_newer = copy_as_version(MSI, os.path.join(self.place, "x64-newer.msi"),
                                    neighbour(MSI, 1))
        self.run_steps([
            ("x64 first", MSI, 0, MSI, "x64"),
            ("x86 of the same version replaces it", X86_MSI, 0, X86_MSI, "x86"),
            ("x64 of the same version replaces that", MSI, 0, MSI, "x64"),
            ("a newer x64", x64_newer, 0, x64_newer, "x64"),
            ("x86 of an older version is refused", X86_MSI, INSTALL_FAILURE, x64_newer, "x64"),
        ])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
