#!/usr/bin/python3
"""Runs the shared control rules (tests/conformance) on the page's controls in one engine and
prints their output; fails when any of them fails, is skipped, or none ran.

conformance_test.py ENGINE FOLDER   (the folder holds index.html and the compiled web_conformance)
"""

import re
import sys

import browser
import browsers


def verdict(lines, failed, errors):
    """The run's failures, as lines to print; none when it passed."""
    problems = []
    if failed:
        problems.append("the tests failed")
    if any(line.startswith("[  SKIPPED ]") for line in lines):
        problems.append("a skipped test fails the run")
    passed = [re.match(r"\[  PASSED  \] (\d+) test", line) for line in lines]
    if not any(found and int(found.group(1)) > 0 for found in passed):
        problems.append("no test ran")
    return problems + ["browser: " + error for error in errors]


def main():
    engine, folder = sys.argv[1], sys.argv[2]
    site = browser.Site(folder)
    try:
        b = browsers.start(engine)
    except Exception:
        site.stop()
        raise
    try:
        b.get(site.url)
        b.wait_script("window.kestrinConformanceFailed !== undefined", 300)
        lines = b.script("return window.kestrinLines")
        print("\n".join(lines))
        problems = verdict(lines, b.script("return window.kestrinConformanceFailed"),
                           b.errors() or [])
        for problem in problems:
            print(problem)
        return 1 if problems else 0
    finally:
        b.quit()
        site.stop()


if __name__ == "__main__":
    sys.exit(main())
