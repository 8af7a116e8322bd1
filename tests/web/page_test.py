#!/usr/bin/python3
"""Kestrin's page in one engine: a user's session, the boxes, the clipboard, the browser's
language, a narrow screen, the accessibility tree, the dark colours and the offline reload.

page_test.py ENGINE SITE_FOLDER   (ENGINE: chromium, firefox or webkit)
"""

import sys
import unittest

from selenium.webdriver.common.keys import Keys

import browser
import browsers
import form_source

ENGINE = sys.argv[1] if len(sys.argv) > 1 else "chromium"
SITE = sys.argv[2] if len(sys.argv) > 2 else browser.site_folder()
FIELDS = ["Volts", "Watts", "Ohms", "Amperes"]
HEADER = "Volts\tWatts\tOhms\tAmperes\t"
PALETTE = form_source.palette()
GRID_NAME = form_source.control("ResultGrid")[1]


# One browser for every class that asks for the same screen width and language: a start costs
# seconds. Each class serves the site on its own port, so no class sees another's origin.
_browsers = {}


def shared_browser(width, language):
    key = (width, language)
    if key not in _browsers:
        _browsers[key] = browsers.start(ENGINE, width=width, language=language)
    return _browsers[key]


def tearDownModule():
    while _browsers:
        _browsers.popitem()[1].quit()


class PageCase(unittest.TestCase):
    """Every test starts on a freshly loaded page."""

    language = None
    width = 600

    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site(SITE)
        try:
            cls.browser = shared_browser(cls.width, cls.language)
        except Exception:
            cls.site.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.site.stop()

    def setUp(self):
        self.load()

    def load(self, url=None):
        self.browser.get(url or self.site.url)
        self.wait_ready()

    def wait_ready(self):
        self.browser.wait_script("document.body.classList.contains('ready')", 20)

    def field(self, name):
        return self.browser.one("textbox", name)

    def button(self, name):
        return self.browser.one("button", name)

    def values(self):
        return [self.field(name).value for name in FIELDS]

    def enabled(self):
        return [self.field(name).enabled for name in FIELDS]

    def assertFocus(self, element):
        focused = self.browser.focused()
        self.assertEqual(focused, element, "the focus is on %r, not %r" % (focused, element))

    def rows(self):
        return self.browser.script("""
            const table = document.querySelector('table');
            return Array.from(table.rows).map((r) => Array.from(r.cells).map((c) => c.textContent));
        """)

    def scroller(self):
        return self.browser.script("return document.querySelector('table').parentElement;")

    def box(self):
        """The open box: its dialog element, or None."""
        boxes = [b for b in self.browser.by_role("dialog", "Kestrin")
                 if b.attribute("open") is not None]
        return boxes[0] if boxes else None

    def wait_box(self):
        return self.browser.wait(self.box, 10, "a box")

    def wait_no_box(self):
        self.browser.wait(lambda: self.box() is None, 5, "the box to close")

    def box_message(self):
        return self.browser.script("return document.querySelector('dialog[open] .message');")

    def calculate(self, first, second, names=("Volts", "Ohms")):
        self.field(names[0]).send_keys(first)
        self.field(names[1]).send_keys(second)
        self.button("Calculate").click()

    def press(self, key):
        """Enter or Space on the focused button. Firefox's automation does not click a button by
        keys (see browsers/firefox.py): there the button is clicked."""
        if self.browser.keys_press_buttons:
            self.browser.keys(key)
        else:
            self.browser.click(self.browser.focused())

    def pixel(self, rows, x, y):
        return rows[int(y)][int(x)]


class UserSession(PageCase):
    def test_typing_enabling_two_calculations_and_the_export(self):
        b = self.browser
        # The window opens with the focus in the voltage field.
        self.assertFocus(self.field("Volts"))
        self.assertEqual(b.title(), "Kestrin Calculater")
        # Typing goes through the filter: letters and a second point are dropped.
        self.field("Volts").send_keys("1a2.5.")
        self.assertEqual(self.values(), ["12.5", "", "", ""])
        self.assertEqual(self.enabled(), [True] * 4)
        self.assertFalse(self.button("Calculate").enabled)
        # Backspace is the browser's own editing; the change handling follows it.
        b.keys(Keys.BACKSPACE, Keys.BACKSPACE)
        self.assertEqual(self.values()[0], "12")
        self.field("Ohms").send_keys("4")
        self.assertEqual(self.enabled(), [True, False, True, False])
        self.assertTrue(self.button("Calculate").enabled)

        self.button("Calculate").click()
        self.assertEqual(self.rows()[:2], [FIELDS + [""], ["12", "36", "4", "3", ""]])
        self.assertEqual(self.values(), [""] * 4)
        self.assertEqual(self.enabled(), [True] * 4)
        self.assertFocus(self.field("Volts"))
        self.assertFalse(self.button("Calculate").enabled)
        self.assertTrue(self.button("Copy to Clipboard").enabled)
        b.wait_script("document.querySelector('[role=status]').textContent === "
                      "'12 volts, 36 watts, 4 ohms, 3 amperes'", 5)

        # The second one by keyboard: Tab skips the disabled fields, Enter presses the button.
        b.keys("3", Keys.TAB)
        self.assertFocus(self.field("Watts"))
        b.keys("6", Keys.TAB)
        self.assertFocus(self.button("Calculate"))
        self.press(Keys.ENTER)
        self.assertEqual(self.rows()[2][:4], ["3", "6", "1.5", "2"])
        self.assertFocus(self.field("Volts"))

        # The export: the exact text, then the confirmation, whose OK has the focus.
        b.grant_clipboard()
        self.button("Copy to Clipboard").click()
        self.wait_box()
        self.assertEqual(self.box_message().text, "Result list is copied to Clipboard")
        self.assertFocus(self.button("OK"))
        self.assertEqual(b.script(
            "return document.querySelectorAll('dialog[open] [role=img]').length"), 0)
        rows = ["12\t36\t4\t3\t", "3\t6\t1.5\t2\t"]
        self.assertEqual(b.read_clipboard(), "\r\n".join([HEADER] + rows))
        self.press(Keys.ENTER)
        self.wait_no_box()
        self.assertEqual(b.script("return document.querySelectorAll('dialog').length"), 0)
        # The box gives the focus back.
        self.assertFocus(self.button("Copy to Clipboard"))

    def test_paste_and_drop_are_unfiltered_and_cut_at_the_first_line_break(self):
        # The browser's own paste, as its context menu gives it, which automation cannot open:
        # Shift+Insert where the engine maps it (Chromium, Firefox), else the paste input event
        # the menu sends (WebKitGTK maps no key; its InputEvent keeps a script's data, not a
        # script's DataTransfer).
        b = self.browser
        self.field("Volts").send_keys("")
        if b.shift_insert_pastes:
            b.write_clipboard("abc\r\n4")
            b.chord(Keys.SHIFT, Keys.INSERT)
        else:
            b.script("""
                document.activeElement.dispatchEvent(new InputEvent('beforeinput', {
                    inputType: 'insertFromPaste', data: 'abc\\r\\n4', cancelable: true,
                    bubbles: true}));""")
        self.assertEqual(self.values()[0], "abc")
        # An error box: the conversion fails, the window goes on as it was.
        self.field("Ohms").send_keys("4")
        self.button("Calculate").click()
        self.wait_box()
        self.assertEqual(self.box_message().text, "'abc' is not a valid floating point value.")
        self.assertEqual(len(b.by_role("img", "Error")), 1)
        self.assertFocus(self.button("OK"))
        b.keys(Keys.ESCAPE)
        self.wait_no_box()
        self.assertEqual(self.values(), ["abc", "", "4", ""])
        self.assertFocus(self.button("Calculate"))

    def test_ctrl_letters_in_a_field_do_nothing(self):
        # Ctrl+A, C, V and Z are control characters for the entry filter, which drops them, as
        # the desktop windows do; the browser's copy, paste, select-all and undo never run.
        b = self.browser
        self.calculate("12", "4")
        # Something to paste: the result list, copied by the page's own button.
        b.grant_clipboard()
        self.button("Copy to Clipboard").click()
        self.wait_box()
        self.press(Keys.ENTER)
        self.wait_no_box()
        cases = [
            # key, the field's selection before it, what is typed after, the text then
            ("v", None, "", "12"),
            ("a", None, "3", "123"),
            ("c", (0, 2), "", "12"),
            ("z", None, "", "12"),
        ]
        for key, selection, after, expected in cases:
            with self.subTest(key="Ctrl+" + key.upper()):
                self.load()
                b.script("window.clipboardEvents = [];"
                         "for (const kind of ['copy', 'cut', 'paste'])"
                         "  document.addEventListener(kind, (e) => clipboardEvents.push(kind));")
                volts = self.field("Volts")
                volts.send_keys("12")
                if selection:
                    volts.js("element.setSelectionRange(arguments[1], arguments[2]);", *selection)
                b.chord(Keys.CONTROL, key)
                b.keys(after)
                self.assertEqual(volts.value, expected)
                self.assertEqual(b.script("return clipboardEvents;"), [])

    def test_a_refused_clipboard_is_an_error_box(self):
        # Chromium's driver refuses the permission itself; the others have no such switch for
        # a driver, so the page's clipboard is replaced by one that refuses, as a browser does
        # when the user or a policy denies it. Without any clipboard the page says so too.
        b = self.browser
        refusals = [
            ("permission", "Cannot open clipboard: "),
            ("no clipboard", "Cannot open clipboard: The browser offers no clipboard"),
        ]
        for refusal, start in refusals:
            with self.subTest(refusal=refusal):
                self.load()
                self.calculate("12", "4")
                if refusal == "no clipboard":
                    b.script("Object.defineProperty(navigator, 'clipboard', {value: undefined});")
                elif b.name == "chromium":
                    b.deny_clipboard()
                else:
                    b.script("navigator.clipboard.writeText = () => Promise.reject("
                             "new DOMException('Write permission denied.', 'NotAllowedError'));")
                try:
                    self.button("Copy to Clipboard").click()
                    self.wait_box()
                    text = self.box_message().text
                    self.assertTrue(text.startswith(start), text)
                    self.assertTrue(text.endswith("."), text)
                    self.assertNotIn("copied", text)
                    self.assertEqual(len(b.by_role("img", "Error")), 1)
                finally:
                    if b.name == "chromium":
                        b.reset_clipboard()

    def test_a_disabled_field_never_takes_the_focus(self):
        b = self.browser
        self.field("Volts").send_keys("12")
        self.field("Watts").send_keys("3")
        self.assertEqual(self.enabled(), [True, True, False, False])
        # A click on a disabled field leaves the focus where it was.
        self.field("Ohms").js("element.focus();")
        self.assertFocus(self.field("Watts"))
        # Emptying a field by the keyboard enables the others again, without moving the focus.
        b.keys(Keys.BACKSPACE)
        self.assertEqual(self.enabled(), [True] * 4)
        self.assertFocus(self.field("Watts"))
        # Tab order: the form definition's.
        b.keys(Keys.TAB)
        self.assertFocus(self.field("Ohms"))
        b.keys(Keys.TAB)
        self.assertFocus(self.field("Amperes"))


class ResultList(PageCase):
    """The result list is disabled, as on the desktop: no keyboard, no mouse, yet it shows the
    newest row and a screen reader finds it as a named table."""

    def fill(self, count):
        """`count` calculations, more rows than the list shows."""
        volts, ohms, calculate = self.field("Volts"), self.field("Ohms"), self.button("Calculate")
        for value in range(1, count + 1):
            volts.send_keys(str(value))
            ohms.send_keys("2")
            calculate.click()

    def test_the_newest_row_stays_in_view(self):
        self.fill(15)
        rows = self.rows()
        self.assertEqual(rows[15][:4], ["15", "112.5", "2", "7.5"])
        self.assertTrue(self.browser.script("""
            const scroller = document.querySelector('table').parentElement;
            const last = document.querySelector('table').rows[15].getBoundingClientRect();
            const view = scroller.getBoundingClientRect();
            return last.top >= view.top && last.bottom <= view.bottom;
        """))

    def test_neither_tab_nor_a_click_gives_it_the_focus(self):
        b = self.browser
        self.fill(15)
        scroller = self.scroller()
        inside = "return arguments[0].contains(document.activeElement);"
        # Forwards and backwards through the whole page, from the voltage field.
        for key in (Keys.TAB, Keys.SHIFT + Keys.TAB):
            with self.subTest(key=repr(key)):
                self.field("Volts").send_keys("")
                for _ in range(8):
                    if key == Keys.TAB:
                        b.keys(Keys.TAB)
                    else:
                        b.chord(Keys.SHIFT, Keys.TAB)
                    self.assertFalse(b.script(inside, scroller), b.focused())
        # A click on a row leaves the focus in the field that had it.
        self.field("Volts").send_keys("7")
        cell = b.script("return document.querySelector('table').rows[15].cells[1];")
        b.click(cell)
        self.assertFocus(self.field("Volts"))
        b.keys("1")
        self.assertEqual(self.values()[0], "71")

    def test_it_is_a_table_named_by_its_accessible_name(self):
        tables = self.browser.by_role("table", GRID_NAME)
        self.assertEqual(len(tables), 1)
        self.assertEqual(tables[0].attribute("aria-label"), GRID_NAME)
        headers = [e.text for e in self.browser.by_role("columnheader")]
        self.assertEqual(headers[:4], FIELDS)

    def test_the_header_row_is_in_the_highlight_colour(self):
        # Row 0 as the desktop windows draw it: the selected row's colour (the accent), white
        # text; the rows below in the field colour.
        b = self.browser
        self.calculate("12", "4")
        b.script("document.activeElement.blur()")
        _, _, rows = browser.read_png(b.settled_screenshot())
        cells = b.script("const t = document.querySelector('table');"
                         " return [t.rows[0].cells[0], t.rows[1].cells[0]];")
        for cell, colour in zip(cells, ("Accent", "Field")):
            left, top, width, height = cell.rect()
            # Right of the text, inside the cell's lines.
            self.assertEqual(self.pixel(rows, left + width - 4, top + height / 2), PALETTE[colour],
                             colour)
        self.assertEqual(b.script(
            "return getComputedStyle(document.querySelector('th')).color"), "rgb(255, 255, 255)")


class Boxes(PageCase):
    def open_box(self):
        self.calculate("12", "4")
        self.browser.grant_clipboard()
        self.button("Copy to Clipboard").click()
        return self.wait_box()

    def test_boxes_are_modal_dialogs_named_kestrin(self):
        box = self.open_box()
        self.assertEqual(box.js("return element.tagName"), "DIALOG")
        self.assertTrue(box.js("return element.matches(':modal')"))

    def test_the_message_is_selectable_by_keys_and_comes_before_ok(self):
        # As the desktop boxes: the box opens on OK, so Enter answers it; the message view comes
        # before OK in the Tab order, and the keys select its text.
        b = self.browser
        self.open_box()
        ok = self.button("OK")
        message = self.box_message()
        text = message.text
        self.assertFocus(ok)
        b.chord(Keys.SHIFT, Keys.TAB)
        self.assertFocus(message)
        b.keys(Keys.TAB)
        self.assertFocus(ok)
        # All its text shows.
        self.assertTrue(message.js("return element.scrollHeight <= element.clientHeight + 1 &&"
                                   " element.scrollWidth <= element.clientWidth + 1;"))
        b.chord(Keys.SHIFT, Keys.TAB)
        selection = "return [element.selectionStart, element.selectionEnd];"
        b.chord(Keys.CONTROL, "a")
        self.assertEqual(message.js(selection), [0, len(text)])
        b.keys(Keys.HOME)
        for _ in range(6):
            b.chord(Keys.SHIFT, Keys.ARROW_RIGHT)
        self.assertEqual(message.js(selection), [0, 6])
        # The keys change nothing in it.
        b.keys("x", Keys.BACKSPACE)
        self.assertEqual(message.text, text)
        self.assertTrue(self.box() is not None)
        b.keys(Keys.ESCAPE)
        self.wait_no_box()


class DarkLook(PageCase):
    def test_the_palette_colours_on_screen(self):
        b = self.browser
        self.field("Volts").send_keys("1")
        self.field("Watts").send_keys("2")
        b.script("document.activeElement.blur()")
        _, _, rows = browser.read_png(b.settled_screenshot())
        checks = [(b.script("return document.getElementById('window');"), 300, "Window"),
                  (self.field("Volts"), 100, "Field"), (self.field("Ohms"), 100, "DisabledField")]
        for element, dx, colour in checks:
            left, top, _, _ = element.rect()
            self.assertEqual(self.pixel(rows, left + dx, top + 8), PALETTE[colour], colour)


class Accessibility(PageCase):
    def test_every_control_is_named_with_its_role(self):
        b = self.browser
        for name in FIELDS:
            self.assertEqual(self.field(name).attribute("inputmode"), "decimal")
        for name in ("Calculate", "Copy to Clipboard"):
            self.button(name)
        # The page's order is the keyboard's: the form definition's tab order.
        controls = b.script("return Array.from(document.querySelectorAll('input, button'));")
        named = [self.field(name) for name in FIELDS] + \
            [self.button(name) for name in ("Calculate", "Copy to Clipboard")]
        self.assertEqual(controls, named)
        self.assertEqual(len(b.by_role("table")), 1)
        self.assertEqual(len(b.by_role("status")), 1)
        self.assertEqual(b.script(
            "return document.querySelector('[role=status]').getAttribute('aria-live')"), "polite")
        # Chromium's driver also gives the whole tree, as a screen reader reads it.
        tree = b.accessibility_tree()
        if tree is not None:
            for name in FIELDS:
                self.assertIn(("textbox", name), tree)
            self.assertIn(("button", "Calculate"), tree)
            self.assertIn(("button", "Copy to Clipboard"), tree)
            self.assertIn(("table", GRID_NAME), tree)


class CommaLanguage(PageCase):
    language = "de-DE"

    def test_the_separator_follows_the_language(self):
        self.field("Volts").send_keys("1.,5,")
        self.assertEqual(self.values()[0], "1,5")
        self.field("Ohms").send_keys("2")
        self.button("Calculate").click()
        self.assertEqual(self.rows()[1][:4], ["1,5", "1,125", "2", "0,75"])


class LatinDigitLanguage(PageCase):
    # Its default digits are Arabic-Indic, whose separator (U+066B) no keyboard types beside the
    # digits the filter admits: the point of its Latin-digit form is the separator.
    language = "ar-EG"

    def test_a_typed_point_is_the_separator(self):
        self.field("Volts").send_keys("1.5")
        self.assertEqual(self.values()[0], "1.5")
        self.field("Ohms").send_keys("2")
        self.button("Calculate").click()
        self.assertEqual(self.rows()[1][:4], ["1.5", "1.125", "2", "0.75"])


class SeparatorOfEachLanguage(PageCase):
    def test_the_separator_of_the_languages_latin_digit_form(self):
        # Switzerland's French writes either, as the engine's locale data has it.
        expected = {"en": ".", "de-DE": ",", "fr-CH": ".,", "ar": ".", "ar-EG": ".",
                    "ar-SA": ".", "fa": ".", "he": ".", "hi-IN": "."}
        for language, separators in expected.items():
            with self.subTest(language=language):
                separator = self.browser.script(
                    "return Module.kestrinPage.decimalSeparator(arguments[0])", language)
                self.assertEqual(len(separator), 1)
                self.assertIn(separator, separators)


class ProgramThatCannotLoad(unittest.TestCase):
    """The page without its module or its script: it says what went wrong and what to do. A
    browser of its own, whose console errors no other test reads."""

    @classmethod
    def setUpClass(cls):
        cls.browser = browsers.start(ENGINE, width=PageCase.width)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def test_the_page_says_why_it_did_not_start(self):
        for blocked in ("kestrin.wasm", "kestrin.js"):
            with self.subTest(blocked=blocked):
                site = browser.Site(SITE, blocked=[blocked])
                try:
                    page = self.browser
                    page.get(site.url)
                    page.wait_script("!document.getElementById('failure').hidden", 20)
                    text = page.script("return document.getElementById('failure').textContent")
                    self.assertIn("could not start", text)
                    self.assertIn("Reload", text)
                    self.assertIn("WebAssembly", text)
                    self.assertEqual(page.script(
                        "return document.getElementById('failure').getAttribute('role')"), "alert")
                    self.assertFalse(page.script(
                        "return document.body.classList.contains('ready')"))
                finally:
                    site.stop()


class NarrowScreen(PageCase):
    width = 360

    def test_the_window_scales_down_to_the_width(self):
        b = self.browser
        b.set_size(360, 700)
        sizes = b.script("""
            const r = document.getElementById('window').getBoundingClientRect();
            return [r.right, document.documentElement.clientWidth,
                    document.documentElement.scrollWidth];""")
        self.assertLessEqual(sizes[0], sizes[1] + 0.5)
        self.assertLessEqual(sizes[2], sizes[1])
        self.calculate("12", "4")
        self.assertEqual(self.rows()[1][:4], ["12", "36", "4", "3"])


class Composition(PageCase):
    def test_composed_text_goes_through_the_filter(self):
        # An input method's text arrives as composition events and an insertion the page did not
        # filter: the page puts its own text back and types the composed part through the filter.
        # Chromium's driver composes (CDP); the others have no input method, so the events are
        # sent as an input method sends them.
        volts = self.field("Volts")
        volts.send_keys("1")
        if not self.browser.compose("x2"):
            volts.js("""
                element.dispatchEvent(new CompositionEvent('compositionstart', {data: ''}));
                element.value = '1x2';
                element.dispatchEvent(new InputEvent('input', {
                    inputType: 'insertCompositionText', data: 'x2', isComposing: true}));
                element.dispatchEvent(new CompositionEvent('compositionend', {data: 'x2'}));""")
        self.assertEqual(volts.value, "12")
        self.assertEqual(self.enabled(), [True, True, True, True])
        self.assertFocus(volts)


class Offline(PageCase):
    def test_a_reload_without_network_still_gives_the_window(self):
        b = self.browser
        b.async_script("""
            navigator.serviceWorker.ready.then(() => {
              if (navigator.serviceWorker.controller) { done(); return; }
              navigator.serviceWorker.addEventListener('controllerchange', () => done());
            });""")
        b.go_offline(self.site)
        try:
            b.reload()
            self.wait_ready()
            self.calculate("12", "4")
            self.assertEqual(self.rows()[1][:4], ["12", "36", "4", "3"])
        finally:
            if b.name == "chromium":
                b.go_offline(self.site, False)


class SafePage(PageCase):
    def test_no_cookie_no_storage_and_a_strict_policy(self):
        b = self.browser
        self.calculate("12", "4")
        self.assertEqual(b.script("return document.cookie"), "")
        self.assertEqual(b.script("return localStorage.length + sessionStorage.length"), 0)
        policy = b.script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("http", policy)
        # Nothing on the page was refused by the policy or failed (WebKit's driver shows no
        # console: there the page's start, which needs the policy's scripts, is the check).
        errors = b.errors()
        if errors is not None:
            self.assertEqual(errors, [])
        # The results are not kept: a new page starts with an empty list.
        b.reload()
        self.wait_ready()
        self.assertEqual(self.rows()[1][:4], ["", "", "", ""])


def main():
    # Test names may follow the engine and the folder.
    program = unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2, exit=False)
    result = program.result
    # A skipped test proves nothing: it fails the run.
    if result.skipped:
        print("skipped tests fail the run: %s" % [str(t) for t, _ in result.skipped])
    return 0 if result.wasSuccessful() and not result.skipped else 1


if __name__ == "__main__":
    sys.exit(main())
