#!/usr/bin/python3
"""Runs the shared control rules (tests/conformance) on the page's controls in headless Chromium
and prints their output; fails when any of them fails.

conformance_test.py FOLDER   (the folder holds index.html and the compiled web_conformance)
"""

import sys

from selenium.webdriver.support.ui import WebDriverWait

import browser


def main():
    site = browser.Site(sys.argv[1])
    driver = browser.start_browser()
    try:
        driver.get(site.url)
        WebDriverWait(driver, 300).until(
            lambda d: d.execute_script("return window.kestrinConformanceFailed !== undefined"))
        print("\n".join(driver.execute_script("return window.kestrinLines")))
        failed = driver.execute_script("return window.kestrinConformanceFailed")
        errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        for error in errors:
            print("browser:", error)
        return 1 if failed or errors else 0
    finally:
        driver.quit()
        site.stop()


if __name__ == "__main__":
    sys.exit(main())
