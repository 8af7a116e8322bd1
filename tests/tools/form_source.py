"""Values the tests compare with, read from the program's own sources rather than copied: the dark
palette's colours (form/DarkPalette.h) and a control's caption and accessible name
(controls/FormDefinition.h)."""

import os
import re

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "src")


def _read(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as source:
        return source.read()


def palette():
    """{name: (red, green, blue)} of the dark look."""
    return {name: tuple(int(c, 16) for c in rgb) for name, *rgb in re.findall(
        r'\{"(\w+)", \{(0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)\}\}',
        _read("form/DarkPalette.h"))}


def control(name):
    """(caption, accessible name) of the form definition's control of that name."""
    found = re.search(r'"%s",\s*ControlKind::\w+,\s*"\w+",\s*\{[^}]*\},\s*u"([^"]*)",\s*u"([^"]*)"'
                      % re.escape(name), _read("controls/FormDefinition.h"))
    if not found:
        raise LookupError(name)
    return found.group(1), found.group(2)
