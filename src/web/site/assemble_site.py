#!/usr/bin/env python3
"""Lays out the site a web host serves: exactly its files, index.html at the root.

assemble_site.py SOURCE_DIR PALETTE_HEADER ICON MODULE_JS MODULE_WASM OUTPUT_DIR FORM_JSON_JS
                 PROGRAM_PATH

The style sheet's and the manifest's colours come from the palette (make_palette_css.py); the
window's caption and the program's title from the form definition, as kestrin-form-json (run by
node) prints it; the service worker is named after a hash of every other file, so each build that
changes the site replaces the cache.
"""

import hashlib
import html
import json
import os
import shutil
import subprocess
import sys

import make_palette_css

STATIC = ["offline.js", "start-check.js"]


def form_values(form_json_js, program_path):
    """The @NAME@ values of the templates, from the form definition."""
    printed = subprocess.run(["node", form_json_js, program_path], check=True,
                             capture_output=True, text=True).stdout
    form = json.loads(printed)
    caption = form["window"]["caption"]
    return {"CAPTION": html.escape(caption), "CAPTION_JSON": json.dumps(caption),
            "TITLE_JSON": json.dumps(form["title"])}


def fill_template(path, values, colours):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    for name, value in values.items():
        text = text.replace("@" + name + "@", value)
    if "@" in text.replace("@media", ""):
        sys.exit(f"{path}: a placeholder is left unfilled")
    return make_palette_css.fill(text, colours, path)


def main():
    source, palette_header, icon, module_js, module_wasm, output, form_json_js, program_path = \
        sys.argv[1:9]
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
    values = form_values(form_json_js, program_path)
    for template, name in [("kestrin.css.in", "kestrin.css"), ("index.html.in", "index.html"),
                           ("manifest.webmanifest.in", "manifest.webmanifest")]:
        text = fill_template(os.path.join(source, template), values, colours)
        with open(os.path.join(output, name), "w", encoding="utf-8") as file:
            file.write(text)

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
