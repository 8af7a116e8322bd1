#!/usr/bin/python3
"""Finishes, in place, an installer that wixl built, with what wixl leaves out.

finish_msi.py MSI FOLDER

- Each file's version and language in the File table, from its version resource (FOLDER holds the
  files under their names in the package). Windows Installer then replaces a versioned file by
  its version, as it expects to; such a file keeps no row in MsiFileHash, which is for
  unversioned files only.
- The upgrade row that finds older installations of the product finds one of the same version
  too (a rebuild), so that installing the rebuild replaces it instead of adding a second entry to
  "Apps & features". wixl ignores MajorUpgrade's AllowSameVersionUpgrades.
"""

import os
import struct
import subprocess
import sys

# Upgrade.Attributes bits.
ONLY_DETECT = 0x2
VERSION_MAX_INCLUSIVE = 0x200

# The version resource: its key, then VS_FIXEDFILEINFO behind its signature; the translation
# (language, code page) in VarFileInfo behind its key.
VERSION_KEY = "VS_VERSION_INFO\0".encode("utf-16-le")
FIXED_SIGNATURE = struct.pack("<I", 0xFEEF04BD)
TRANSLATION_KEY = "Translation\0".encode("utf-16-le")


def version_resource(path):
    """The file version ("a.b.c.d") and the language of the version resource of the program at
    path, or None for a file without one."""
    with open(path, "rb") as program:
        data = program.read()
    key = data.find(VERSION_KEY)
    if key < 0:
        return None
    fixed = data.find(FIXED_SIGNATURE, key)
    if fixed < 0:
        raise ValueError(f"{path}: a version resource without its fixed part")
    most, least = struct.unpack_from("<II", data, fixed + 8)
    version = f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"
    translation = data.find(TRANSLATION_KEY, fixed)
    if translation < 0:
        return version, ""
    # The Var structure starts three WORDs before its key, and its value starts at the next
    # 32-bit boundary after the key (structures are aligned, so that is 26 bytes past the key).
    (language,) = struct.unpack_from("<H", data, translation + 26)
    return version, str(language)


def table(msi, name):
    """The rows of a table, as dictionaries by column name."""
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True,
                          text=True).stdout
    lines = text.replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    # Behind the names: the column types, then the table's name and keys.
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def quoted(value):
    if "'" in value:
        raise ValueError(f"a quote in a value: {value}")
    return f"'{value}'"


def file_queries(msi, folder):
    queries = []
    for row in table(msi, "File"):
        # FileName is "long" or "short|long".
        name = row["FileName"].split("|")[-1]
        found = version_resource(os.path.join(folder, name))
        if found is None:
            continue
        version, language = found
        queries.append(f"UPDATE File SET Version = {quoted(version)}, "
                       f"Language = {quoted(language)} WHERE File = {quoted(row['File'])}")
        queries.append(f"DELETE FROM MsiFileHash WHERE File_ = {quoted(row['File'])}")
    return queries


def upgrade_queries(msi):
    version = next(row["Value"] for row in table(msi, "Property")
                   if row["Property"] == "ProductVersion")
    older = [row for row in table(msi, "Upgrade")
             if row["VersionMax"] == version and not int(row["Attributes"]) & ONLY_DETECT]
    if len(older) != 1:
        raise ValueError(f"{msi}: expected one upgrade row up to {version}, found {older}")
    row = dict(older[0], Attributes=str(int(older[0]["Attributes"]) | VERSION_MAX_INCLUSIVE))
    # Attributes is part of the table's key, which UPDATE cannot change.
    columns = ["UpgradeCode", "VersionMin", "VersionMax", "Language", "Attributes", "Remove",
               "ActionProperty"]
    values = ", ".join(row[c] if c == "Attributes" else quoted(row[c]) for c in columns)
    return [f"DELETE FROM Upgrade WHERE ActionProperty = {quoted(row['ActionProperty'])}",
            f"INSERT INTO Upgrade ({', '.join(columns)}) VALUES ({values})"]


def main():
    msi, folder = sys.argv[1:3]
    queries = file_queries(msi, folder) + upgrade_queries(msi)
    command = ["msibuild", msi]
    for query in queries:
        command += ["-q", query]
    subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
