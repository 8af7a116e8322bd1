"""What every engine's browser offers the tests; each engine's file fills in the few calls that
differ (script, keys, clicks, the accessibility lookup, screenshots, clipboard and network)."""

import time

# Where to look for each role before asking the engine for the element's computed role and name:
# the engine computes them per element (one round trip each on WebKit), and the page has a
# hundred cells.
CANDIDATES = {
    "textbox": "input, textarea",
    "button": "button",
    "table": "table",
    "columnheader": "th",
    "cell": "td",
    "dialog": "dialog",
    "status": "[role=status]",
    "img": "[role=img]",
}


# The engines' other names for a role.
ALIASES = {"img": {"image"}}


def role_is(computed, role):
    return computed == role or computed in ALIASES.get(role, ())


class Element:
    """An element of the page, as the engine refers to it."""

    def __init__(self, browser, ref):
        self.browser = browser
        self.ref = ref

    def js(self, body, *args):
        """Runs `body` with `element` bound to this element; returns its value."""
        return self.browser.script("const element = arguments[0];" + body, self, *args)

    @property
    def value(self):
        return self.js("return element.value;")

    @property
    def enabled(self):
        return not self.js("return element.disabled;")

    @property
    def text(self):
        return self.js("return element.textContent;")

    def attribute(self, name):
        return self.js("return element.getAttribute(arguments[1]);", name)

    def click(self):
        self.browser.click(self)

    def send_keys(self, *keys):
        """Focuses the element with the caret at its end, then types real keys."""
        self.js("element.focus(); if (element.setSelectionRange)"
                " element.setSelectionRange(element.value.length, element.value.length);")
        self.browser.keys(*keys)

    def rect(self):
        return self.js("const r = element.getBoundingClientRect();"
                       " return [r.left, r.top, r.width, r.height];")

    def __eq__(self, other):
        return isinstance(other, Element) and self.browser.script(
            "return arguments[0] === arguments[1];", self, other)

    def __hash__(self):
        return 0

    def __repr__(self):
        return "<%s>" % self.js(
            "return element.tagName.toLowerCase() + (element.id ? '#' + element.id : '') +"
            " ' ' + JSON.stringify((element.value || element.textContent || '').slice(0, 40));")


class Browser:
    """The common part; an engine defines script, async_script, keys, chord, click, by_role,
    screenshot, set_size, grant_clipboard, deny_clipboard, go_offline, errors and quit."""

    name = None
    keys_press_buttons = True
    shift_insert_pastes = True

    def get(self, url):
        raise NotImplementedError

    def wait(self, condition, timeout=10, message="condition"):
        """Polls `condition` (a function of no argument) until it gives a true value."""
        end = time.monotonic() + timeout
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > end:
                raise AssertionError("timed out waiting for " + message)
            time.sleep(0.05)

    def wait_script(self, expression, timeout=10):
        return self.wait(lambda: self.script("return " + expression), timeout, expression)

    def one(self, role, name):
        found = self.by_role(role, name)
        if len(found) != 1:
            raise AssertionError("%d elements with role %r and name %r" % (len(found), role, name))
        return found[0]

    def accessibility_tree(self):
        """(role, name) of every node of the engine's own accessibility tree; None where the
        driver cannot dump it."""
        return None

    def compose(self, text):
        """Composes `text` in the focused field as an input method does, and commits it; False
        where the driver has no input method."""
        return False

    def settled_screenshot(self):
        """A screenshot once the page has painted its last changes."""
        self.async_script("requestAnimationFrame(() => requestAnimationFrame(() => done()));")
        return self.screenshot()

    def focused(self):
        return self.script("return document.activeElement;")

    def deny_clipboard(self):
        """Makes the browser refuse the page's clipboard writes; where the driver cannot, the
        tests make the page's writeText reject instead."""
        raise NotImplementedError

    def go_offline(self, site, offline=True):
        """Without the driver's network emulation, the server stops instead."""
        if offline:
            site.stop()

    def candidates(self, role):
        return self.script("return Array.from(document.querySelectorAll(arguments[0]));",
                           CANDIDATES[role])
