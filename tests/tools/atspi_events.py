"""Prints the text events of one running application as JSON lines until stopped.

    /usr/bin/python3 atspi_events.py APPLICATION-NAME

The first line is {"type": "ready"}, once the listener is registered. Each event:
type (e.g. object:text-changed:insert), role and name of its source, detail1 and
detail2 (position and length, or the caret's offset) and the text it carries.
"""

import json
import sys

import pyatspi


def main():
    wanted = sys.argv[1]

    def on_event(event):
        try:
            application = event.source.getApplication()
            if application is None or application.name != wanted:
                return
            data = event.any_data if isinstance(event.any_data, str) else None
            print(json.dumps({'type': event.type, 'role': event.source.getRoleName(),
                              'name': event.source.name or '', 'detail1': event.detail1,
                              'detail2': event.detail2, 'data': data}), flush=True)
        except Exception as problem:  # an object gone meanwhile: report, keep listening
            print(json.dumps({'type': 'error', 'data': str(problem)}), flush=True)

    pyatspi.Registry.registerEventListener(on_event, 'object:text-changed',
                                           'object:text-caret-moved')
    print(json.dumps({'type': 'ready'}), flush=True)
    pyatspi.Registry.start()


if __name__ == '__main__':
    main()
