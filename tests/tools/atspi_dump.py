"""Prints the accessibility tree of one running application as JSON.

    /usr/bin/python3 atspi_dump.py APPLICATION-NAME

Run in a separate process for each reading: pyatspi keeps its bus connection
for the life of the interpreter, and a test's desktop comes and goes.
Each node: role, name, description, states (sorted names), extents [x, y, w, h]
on the screen, text (for nodes with a text interface) and children.
"""

import json
import sys

import pyatspi

MAX_DEPTH = 12


def state_names(accessible):
    return sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())


def node(accessible, depth):
    entry = {
        'role': accessible.getRoleName(),
        'name': accessible.name or '',
        'description': accessible.description or '',
        'states': state_names(accessible),
    }
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        entry['extents'] = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        pass
    try:
        text = accessible.queryText()
        entry['text'] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    if depth < MAX_DEPTH:
        entry['children'] = [node(child, depth + 1) for child in accessible if child is not None]
    return entry


def main():
    wanted = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name == wanted]
    if not apps:
        names = [app.name for app in desktop if app is not None]
        sys.exit('no application %r on the accessibility bus (found %r)' % (wanted, names))
    json.dump({'role': 'application', 'name': wanted, 'states': [],
               'children': [node(child, 1) for child in apps[-1] if child is not None]},
              sys.stdout)


if __name__ == '__main__':
    main()
