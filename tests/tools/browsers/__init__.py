"""One small interface over the three engines the page is tested on: start(ENGINE) gives a
browser with the same methods on Chromium, Firefox and WebKit, so that a test is written once.

Controls are found by their accessible role and name as each engine computes them, keys are real
key events (they go through the page's beforeinput filter), clicks are real pointer clicks."""

import importlib

ENGINES = ("chromium", "firefox", "webkit")


def start(engine, width=600, height=700, language=None):
    if engine not in ENGINES:
        raise SystemExit("unknown engine %r (one of %s)" % (engine, ", ".join(ENGINES)))
    module = importlib.import_module("browsers." + engine)
    return module.Browser(width=width, height=height, language=language)
