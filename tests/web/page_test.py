#!/usr/bin/python3
"""Kestrin's page in headless Chromium: a user's session, the boxes, the clipboard, the browser's
language, a narrow screen, the accessibility tree, the dark colours and the offline reload.

page_test.py SITE_FOLDER
"""

import sys
import time
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browser

SITE = sys.argv[1] if len(sys.argv) > 1 else browser.site_folder()
FIELDS = ["Volts", "Watts", "Ohms", "Amperes"]
HEADER = "Volts\tWatts\tOhms\tAmperes\t"


class PageCase(unittest.TestCase):
    language = None
    width = 600

    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site(SITE)
        cls.driver = browser.start_browser(width=cls.width, language=cls.language)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.stop()

    def setUp(self):
        self.driver.get(self.site.url)
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.body.classList.contains('ready')"))

    def field(self, name):
        return browser.one(self.driver, "textbox", name)

    def button(self, name):
        return browser.one(self.driver, "button", name)

    def values(self):
        return [self.field(name).get_attribute("value") for name in FIELDS]

    def enabled(self):
        return [self.field(name).is_enabled() for name in FIELDS]

    def focused_name(self):
        return self.driver.execute_script("return document.activeElement.computedName")

    def rows(self):
        return self.driver.execute_script("""
            const table = document.querySelector('table');
            return Array.from(table.rows).map((r) => Array.from(r.cells).map((c) => c.textContent));
        """)

    def box(self):
        """The open box: its dialog element, or None."""
        boxes = [b for b in browser.by_role(self.driver, "dialog", "Kestrin")
                 if b.get_attribute("open") is not None]
        return boxes[0] if boxes else None

    def wait_box(self):
        WebDriverWait(self.driver, 10).until(lambda d: self.box() is not None)
        return self.box()

    def box_text(self):
        return self.driver.execute_script(
            "return document.querySelector('dialog[open] .message').textContent")

    def calculate(self, first, second, names=("Volts", "Ohms")):
        self.field(names[0]).send_keys(first)
        self.field(names[1]).send_keys(second)
        self.button("Calculate").click()

    def grant_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.site.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def read_clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done('!' + e));")


class UserSession(PageCase):
    def test_typing_enabling_two_calculations_and_the_export(self):
        d = self.driver
        # The window opens with the focus in the voltage field.
        self.assertEqual(self.focused_name(), "Volts")
        self.assertEqual(d.title, "Kestrin Calculater")
        # Typing goes through the filter: letters and a second point are dropped.
        self.field("Volts").send_keys("1a2.5.")
        self.assertEqual(self.values(), ["12.5", "", "", ""])
        self.assertEqual(self.enabled(), [True] * 4)
        self.assertFalse(self.button("Calculate").is_enabled())
        # Backspace is the browser's own editing; the change handling follows it.
        self.field("Volts").send_keys(Keys.BACKSPACE, Keys.BACKSPACE)
        self.assertEqual(self.values()[0], "12")
        self.field("Ohms").send_keys("4")
        self.assertEqual(self.enabled(), [True, False, True, False])
        self.assertTrue(self.button("Calculate").is_enabled())

        self.button("Calculate").click()
        self.assertEqual(self.rows()[:2], [FIELDS + [""], ["12", "36", "4", "3", ""]])
        self.assertEqual(self.values(), [""] * 4)
        self.assertEqual(self.enabled(), [True] * 4)
        self.assertEqual(self.focused_name(), "Volts")
        self.assertFalse(self.button("Calculate").is_enabled())
        self.assertTrue(self.button("Copy to Clipboard").is_enabled())
        WebDriverWait(d, 5).until(lambda _: d.execute_script(
            "return document.querySelector('[role=status]').textContent")
            == "12 volts, 36 watts, 4 ohms, 3 amperes")

        # The second one by keyboard: Tab skips the disabled fields, Enter presses the button.
        active = d.switch_to.active_element
        active.send_keys("3", Keys.TAB)
        self.assertEqual(self.focused_name(), "Watts")
        d.switch_to.active_element.send_keys("6", Keys.TAB)
        self.assertEqual(self.focused_name(), "Calculate")
        d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.rows()[2][:4], ["3", "6", "1.5", "2"])
        self.assertEqual(self.focused_name(), "Volts")

        # The export: the exact text, then the confirmation, whose OK has the focus.
        self.grant_clipboard()
        self.button("Copy to Clipboard").click()
        self.wait_box()
        self.assertEqual(self.box_text(), "Result list is copied to Clipboard")
        self.assertEqual(self.focused_name(), "OK")
        self.assertEqual(d.execute_script("return document.querySelectorAll('dialog[open] [role=img]').length"), 0)
        rows = ["12\t36\t4\t3\t", "3\t6\t1.5\t2\t"]
        self.assertEqual(self.read_clipboard(), "\r\n".join([HEADER] + rows))
        d.switch_to.active_element.send_keys(Keys.ENTER)
        WebDriverWait(d, 5).until(lambda _: self.box() is None)
        self.assertEqual(d.execute_script("return document.querySelectorAll('dialog').length"), 0)
        # The box gives the focus back.
        self.assertEqual(self.focused_name(), "Copy to Clipboard")

    def test_the_newest_row_stays_in_view(self):
        for value in range(1, 16):
            self.calculate(str(value), "2")
        rows = self.rows()
        self.assertEqual(rows[15][:4], ["15", "112.5", "2", "7.5"])
        self.assertTrue(self.driver.execute_script("""
            const scroller = document.querySelector('table').parentElement;
            const last = document.querySelector('table').rows[15].getBoundingClientRect();
            const view = scroller.getBoundingClientRect();
            return last.top >= view.top && last.bottom <= view.bottom;
        """))

    def test_paste_and_drop_are_unfiltered_and_cut_at_the_first_line_break(self):
        self.grant_clipboard()
        d = self.driver
        d.execute_async_script(
            "navigator.clipboard.writeText('abc\\r\\n4').then(arguments[0], arguments[0]);")
        self.field("Volts").click()
        self.field("Volts").send_keys(Keys.CONTROL, "v")
        self.assertEqual(self.values()[0], "abc")
        # An error box: the conversion fails, the window goes on as it was.
        self.field("Ohms").send_keys("4")
        self.button("Calculate").click()
        self.wait_box()
        self.assertEqual(self.box_text(), "'abc' is not a valid floating point value.")
        self.assertEqual(len(d.execute_script(
            "return Array.from(document.querySelectorAll('dialog[open] [role=img]'))"
            ".filter((e) => e.computedName === 'Error')")), 1)
        self.assertEqual(self.focused_name(), "OK")
        d.switch_to.active_element.send_keys(Keys.ESCAPE)
        WebDriverWait(d, 5).until(lambda _: self.box() is None)
        self.assertEqual(self.values(), ["abc", "", "4", ""])
        self.assertEqual(self.focused_name(), "Calculate")

    def test_a_refused_clipboard_is_an_error_box(self):
        d = self.driver
        self.calculate("12", "4")
        d.execute_cdp_cmd("Browser.setPermission", {
            "origin": self.site.url.rstrip("/"),
            "permission": {"name": "clipboard-write"}, "setting": "denied"})
        try:
            self.button("Copy to Clipboard").click()
            self.wait_box()
            text = self.box_text()
            self.assertTrue(text.startswith("Cannot open clipboard: "), text)
            self.assertTrue(text.endswith("."), text)
            self.assertNotIn("copied", text)
        finally:
            d.execute_cdp_cmd("Browser.resetPermissions", {})

    def test_a_disabled_field_never_takes_the_focus(self):
        d = self.driver
        self.field("Volts").send_keys("12")
        self.field("Watts").send_keys("3")
        self.assertEqual(self.enabled(), [True, True, False, False])
        # A click on a disabled field leaves the focus where it was.
        d.execute_script("arguments[0].focus()", self.field("Ohms"))
        self.assertEqual(self.focused_name(), "Watts")
        # Emptying a field by the keyboard enables the others again, without moving the focus.
        d.switch_to.active_element.send_keys(Keys.BACKSPACE)
        self.assertEqual(self.enabled(), [True] * 4)
        self.assertEqual(self.focused_name(), "Watts")
        # Tab order: the form definition's.
        names = []
        for _ in range(2):
            d.switch_to.active_element.send_keys(Keys.TAB)
            names.append(self.focused_name())
        self.assertEqual(names[:2], ["Ohms", "Amperes"])


class Accessibility(PageCase):
    def test_every_control_is_named_with_its_role(self):
        d = self.driver
        for name in FIELDS:
            field = self.field(name)
            self.assertEqual(field.get_attribute("inputmode"), "decimal")
        for name in ("Calculate", "Copy to Clipboard"):
            self.button(name)
        # The page's order is the keyboard's: the form definition's tab order.
        self.assertEqual(d.execute_script(
            "return Array.from(document.querySelectorAll('input, button')).map((e) => e.computedName)"),
            FIELDS + ["Calculate", "Copy to Clipboard"])
        tables = browser.by_role(d, "table")
        self.assertEqual(len(tables), 1)
        headers = [e.text for e in browser.by_role(d, "columnheader")]
        self.assertEqual(headers[:4], FIELDS)
        self.assertEqual(len(browser.by_role(d, "status")), 1)
        self.assertEqual(d.execute_script(
            "return document.querySelector('[role=status]').getAttribute('aria-live')"), "polite")
        tree = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        named = {(n["role"]["value"], n.get("name", {}).get("value")) for n in tree if "role" in n}
        for name in FIELDS:
            self.assertIn(("textbox", name), named)
        self.assertIn(("button", "Calculate"), named)
        self.assertIn(("button", "Copy to Clipboard"), named)
        self.assertIn("table", {role for role, _ in named})

    def test_boxes_are_modal_dialogs_named_kestrin(self):
        self.calculate("12", "4")
        self.grant_clipboard()
        self.button("Copy to Clipboard").click()
        box = self.wait_box()
        self.assertEqual(box.tag_name, "dialog")
        self.assertTrue(self.driver.execute_script("return arguments[0].matches(':modal')", box))
        # The message can be selected.
        self.assertEqual(self.driver.execute_script(
            "return getComputedStyle(document.querySelector('dialog[open] .message')).userSelect"),
            "text")


class DarkLook(PageCase):
    def pixel(self, rows, element, dx, dy):
        rect = self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top];", element)
        return rows[int(rect[1]) + dy][int(rect[0]) + dx]

    def test_the_palette_colours_on_screen(self):
        self.field("Volts").send_keys("1")
        self.field("Watts").send_keys("2")
        self.driver.execute_script("document.activeElement.blur()")
        _, _, rows = browser.read_png(self.driver.get_screenshot_as_png())
        window = self.driver.find_element("id", "window")
        self.assertEqual(self.pixel(rows, window, 300, 5), (0x20, 0x20, 0x20))
        self.assertEqual(self.pixel(rows, self.field("Volts"), 100, 8), (0x2b, 0x2b, 0x2b))
        self.assertEqual(self.pixel(rows, self.field("Ohms"), 100, 8), (0x26, 0x26, 0x26))


class CommaLanguage(PageCase):
    language = "de-DE"

    def test_the_separator_follows_the_language(self):
        self.field("Volts").send_keys("1.,5,")
        self.assertEqual(self.values()[0], "1,5")
        self.field("Ohms").send_keys("2")
        self.button("Calculate").click()
        self.assertEqual(self.rows()[1][:4], ["1,5", "1,125", "2", "0,75"])


class NarrowScreen(PageCase):
    width = 360

    def test_the_window_scales_down_to_the_width(self):
        d = self.driver
        d.set_window_size(360, 700)
        sizes = d.execute_script("""
            const r = document.getElementById('window').getBoundingClientRect();
            return [r.right, document.documentElement.clientWidth,
                    document.documentElement.scrollWidth];""")
        self.assertLessEqual(sizes[0], sizes[1] + 0.5)
        self.assertLessEqual(sizes[2], sizes[1])
        self.calculate("12", "4")
        self.assertEqual(self.rows()[1][:4], ["12", "36", "4", "3"])


class OfflineAndSafe(PageCase):
    def test_a_reload_without_network_still_gives_the_window(self):
        d = self.driver
        d.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.ready.then(() => {
              if (navigator.serviceWorker.controller) { done(); return; }
              navigator.serviceWorker.addEventListener('controllerchange', () => done());
            });""")
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            d.refresh()
            WebDriverWait(d, 20).until(
                lambda _: d.execute_script("return document.body.classList.contains('ready')"))
            self.calculate("12", "4")
            self.assertEqual(self.rows()[1][:4], ["12", "36", "4", "3"])
        finally:
            d.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def test_no_cookie_no_storage_and_a_strict_policy(self):
        d = self.driver
        self.calculate("12", "4")
        self.assertEqual(d.execute_script("return document.cookie"), "")
        self.assertEqual(d.execute_script("return localStorage.length + sessionStorage.length"), 0)
        policy = d.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("http", policy)
        # Nothing on the page was refused by the policy or failed.
        errors = [e for e in d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        # The results are not kept: a new page starts with an empty list.
        d.refresh()
        WebDriverWait(d, 20).until(
            lambda _: d.execute_script("return document.body.classList.contains('ready')"))
        self.assertEqual(self.rows()[1][:4], ["", "", "", ""])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
