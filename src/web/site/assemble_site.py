#!/usr/bin/env python3
"""Lays out the site a web host serves: exactly its files, index.html at the root.

assemble_site.py SOURCE_DIR PALETTE_HEADER ICON MODULE_JS MODULE_WASM OUTPUT_DIR

The style sheet's colours come from the palette (make_palette_css.py); the service worker is
named after a hash of every other file, so each build that changes the site replaces the cache.
"""

import hashlib
import json
import os
import shutil
import sys

import make_palette_css

STATIC = ["index.html", "offline.js", "manifest.webmanifest"]


def main():
    source, palette_header, icon, module_js, module_wasm, output = sys.argv[1:7]
    if os.path.isdir(output):
        shutil.rmtree(output)
    os.makedirs(output)
    for name in STATIC:
        shutil.copyfile(os.path.join(source, name), os.path.join(output, name))
    shutil.copyfile(icon, os.path.join(output, "kestrin.svg"))
    shutil.copyfile(module_js, os.path.join(output, "kestrin.js"))
    shutil.copyfile(module_wasm, os.path.join(output, "kestrin.wasm"))
    with open(palette_header, encoding="utf-8") as file:
        colours = make_palette_css.palette(file.read())
    with open(os.path.join(source, "kestrin.css.in"), encoding="utf-8") as file:
        css = make_palette_css.fill(file.read(), colours, "kestrin.css.in")
    with open(os.path.join(output, "kestrin.css"), "w", encoding="utf-8") as file:
        file.write(css)

    files = sorted(os.listdir(output))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        with open(os.path.join(output, name), "rb") as file:
            digest.update(file.read())
    with open(os.path.join(source, "sw.js.in"), encoding="utf-8") as file:
        worker = file.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    # The template's list holds one string, the placeholder, so that the template is JavaScript.
    worker = worker.replace("'@FILES@'", ", ".join(json.dumps(n) for n in ["./"] + files))
    with open(os.path.join(output, "sw.js"), "w", encoding="utf-8") as file:
        file.write(worker)


if __name__ == "__main__":
    main()
