"""The part the two engines driven through Selenium (Chromium, WebKit) share."""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.remote.webelement import WebElement

from browsers import base


class SeleniumBrowser(base.Browser):
    driver = None

    def _in(self, value):
        if isinstance(value, base.Element):
            return value.ref
        if isinstance(value, (list, tuple)):
            return [self._in(v) for v in value]
        return value

    def _out(self, value):
        if isinstance(value, WebElement):
            return base.Element(self, value)
        if isinstance(value, list):
            return [self._out(v) for v in value]
        if isinstance(value, dict):
            return {k: self._out(v) for k, v in value.items()}
        return value

    def get(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def script(self, body, *args):
        return self._out(self.driver.execute_script(body, *self._in(args)))

    def async_script(self, body, *args):
        """`body` gets its arguments, then `done`, the function that gives the result."""
        return self._out(self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];" + body, *self._in(args)))

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click(self, element):
        ActionChains(self.driver).move_to_element(element.ref).click().perform()

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def set_size(self, width, height):
        self.driver.set_window_size(width, height)

    def title(self):
        return self.driver.title

    def quit(self):
        self.driver.quit()
