"""Fails when a source of src/win32 releases a handle, lock or COM reference anywhere but in an
owner: a destructor, a Reset, or a releaser's call operator. A release written inline is skipped
by a throw before it, and leaks.

usage: owned_releases.py SOURCE_DIR
"""

import os
import re
import sys

RELEASES = re.compile(
    r'(->Release\(\)|\bGlobalUnlock\(|\bGlobalFree\(|\bSysFreeString\(|\bDeleteObject\(|'
    r'\bDeleteDC\(|\bReleaseDC\(|\bEndPaint\(|\bCloseClipboard\(|\bCloseHandle\(|\bFreeLibrary\(|'
    r'\bDestroyWindow\(|\bDestroyMenu\(|\bReleaseStgMedium\(|\bRevokeDragDrop\(|'
    r'\bOleUninitialize\(|\bCoUninitialize\(|\bCoTaskMemFree\(|\bLocalFree\()')
# The function heads an owner releases in.
OWNER_HEAD = re.compile(r'(~\w+\s*\(\s*\)|\bReset\s*\(|operator\(\)\s*\()')
BLOCK_HEAD = re.compile(r'^\s*(\}|(if|else|for|while|switch|case|do|default|try|catch)\b)')


def indent(line):
    return len(line) - len(line.lstrip(' '))


def enclosing_head(lines, at):
    """The head of the function around line at: the nearest line above, less indented, that
    opens a block and is no statement's."""
    depth = indent(lines[at])
    for number in range(at - 1, -1, -1):
        line = lines[number]
        if not line.strip() or indent(line) >= depth:
            continue
        depth = indent(line)
        if BLOCK_HEAD.match(line):
            continue
        return line
    return ''


def main():
    found = []
    directory = sys.argv[1]
    for name in sorted(os.listdir(directory)):
        if not name.endswith(('.h', '.cpp')):
            continue
        with open(os.path.join(directory, name), encoding='utf-8') as source:
            lines = source.read().split('\n')
        for number, line in enumerate(lines):
            if line.lstrip().startswith('//') or not RELEASES.search(line):
                continue
            if not OWNER_HEAD.search(line) and not OWNER_HEAD.search(enclosing_head(lines, number)):
                found.append('%s:%d: %s' % (name, number + 1, line.strip()))
    if found:
        print('released outside an owner:\n  ' + '\n  '.join(found))
        return 1
    print('every release is an owner\'s')
    return 0


if __name__ == '__main__':
    sys.exit(main())
