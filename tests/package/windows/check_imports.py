#!/usr/bin/python3
"""Each Windows program imports only DLLs that every Windows 10 has: the C++ runtime, libgcc and
winpthread are linked in, so the programs run from a zip without anything else.

check_imports.py OBJDUMP PROGRAM...
"""

import re
import subprocess
import sys

SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "uiautomationcore.dll",
    "version.dll",
}


def imports(objdump, program):
    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True).stdout
    return {name.lower() for name in re.findall(r"DLL Name: (\S+)", listing)}


def main():
    objdump, programs = sys.argv[1], sys.argv[2:]
    failed = False
    for program in programs:
        found = imports(objdump, program)
        foreign = sorted(found - SYSTEM_DLLS)
        print(f"{program}: {', '.join(sorted(found))}")
        if "kernel32.dll" not in found:
            print(f"{program}: no import table read", file=sys.stderr)
            failed = True
        if foreign:
            print(f"{program}: imports DLLs that are not part of Windows: {', '.join(foreign)}",
                  file=sys.stderr)
            failed = True
    return 1 if failed or not programs else 0


if __name__ == "__main__":
    sys.exit(main())
