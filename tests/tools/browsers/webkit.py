"""WebKitGTK's MiniBrowser through WebKitWebDriver, on a private Xvfb display (MiniBrowser has no
headless mode). Its DOM has no computed role or name: WebDriver's computed role and label give
them, one element at a time, for the candidates of a role."""

import os
import shutil
import subprocess
import tempfile

from selenium import webdriver

from browsers import base, selenium_browser

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def start_display():
    """An Xvfb server on a free display number: (process, ':N')."""
    read, write = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        process.kill()
        raise RuntimeError("Xvfb did not start")
    return process, ":" + number


class Browser(selenium_browser.SeleniumBrowser):
    name = "webkit"
    shift_insert_pastes = False

    def __init__(self, width, height, language):
        self.display, display = start_display()
        self.display_name = display
        saved = dict(os.environ)
        # The driver starts MiniBrowser with its own environment: the display, and the language
        # WebKitGTK takes from the locale variables.
        os.environ["DISPLAY"] = display
        if language:
            # WebKitGTK takes the page's language from the C library's locale: one built here
            # for the run, as the machine may have none but C.
            os.environ["LOCPATH"] = self.locales = tempfile.mkdtemp(prefix="kestrin-locale-")
            locale = language.replace("-", "_")
            subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                            os.path.join(self.locales, locale + ".UTF-8")],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.environ["LC_ALL"] = locale + ".UTF-8"
        try:
            options = webdriver.WebKitGTKOptions()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            self.driver = webdriver.WebKitGTK(options=options)
        except Exception:
            self.display.kill()
            raise
        finally:
            os.environ.clear()
            os.environ.update(saved)
        self.set_size(width, height)

    def by_role(self, role, name=None):
        found = []
        for element in self.candidates(role):
            if not base.role_is(element.ref.aria_role, role):
                continue
            if name is None or element.ref.accessible_name == name:
                found.append(element)
        return found

    # WebKit refuses navigator.clipboard.readText to a script that no user action started, and
    # a write too: the test reads and fills the display's clipboard itself.
    def write_clipboard(self, text):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                       env=dict(os.environ, DISPLAY=self.display_name), check=True)

    def read_clipboard(self):
        return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                              env=dict(os.environ, DISPLAY=self.display_name),
                              check=True).stdout.decode()

    def grant_clipboard(self):
        # Nothing to grant: WebKit lets a page write the clipboard during a user's click.
        return True

    def errors(self):
        # WebKitWebDriver gives no console log.
        return None

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.display.kill()
            self.display.wait()
            if getattr(self, "locales", None):
                shutil.rmtree(self.locales, ignore_errors=True)
