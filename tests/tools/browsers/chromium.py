"""Headless Chromium through chromedriver. Its DOM has computedRole and computedName (a Blink
feature switched on here), so the accessibility lookup is one script; CDP grants the clipboard
and takes the network away."""

import tempfile

from selenium import webdriver

from browsers import base, selenium_browser

FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--enable-blink-features=ComputedAccessibilityInfo"]


class Browser(selenium_browser.SeleniumBrowser):
    name = "chromium"

    def __init__(self, width, height, language):
        options = webdriver.ChromeOptions()
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="kestrin-chromium-"))
        options.add_argument("--window-size=%d,%d" % (width, height))
        if language:
            options.add_argument("--lang=" + language)
            options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = webdriver.ChromeService(executable_path="/usr/bin/chromedriver") \
            if hasattr(webdriver, "ChromeService") else None
        self.driver = webdriver.Chrome(options=options, **({"service": service} if service else {}))
        self.origin = None

    def get(self, url):
        self.origin = url.split("/", 3)[:3]
        self.driver.get(url)

    def by_role(self, role, name=None):
        roles = [role] + sorted(base.ALIASES.get(role, ()))
        return self.script("""
            const [roles, name, candidates] = arguments;
            return Array.from(document.querySelectorAll(candidates)).filter((e) =>
                roles.includes(e.computedRole) && (name === null || e.computedName === name));
        """, roles, name, base.CANDIDATES.get(role, "*"))

    def _origin(self):
        return "/".join(self.origin)

    def accessibility_tree(self):
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return {(n["role"]["value"], n.get("name", {}).get("value"))
                for n in nodes if "role" in n}

    def compose(self, text):
        for end in range(1, len(text) + 1):
            self.driver.execute_cdp_cmd("Input.imeSetComposition", {
                "text": text[:end], "selectionStart": end, "selectionEnd": end})
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        return True

    def write_clipboard(self, text):
        self.grant_clipboard()
        self.async_script("navigator.clipboard.writeText(arguments[0]).then(done, done);", text)

    def read_clipboard(self):
        return self.async_script("navigator.clipboard.readText().then(done, (e) => done('!' + e));")

    def grant_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self._origin(),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        return True

    def deny_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.setPermission", {
            "origin": self._origin(), "permission": {"name": "clipboard-write"},
            "setting": "denied"})

    def reset_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.resetPermissions", {})

    def go_offline(self, site, offline=True):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
