#!/usr/bin/env python3
"""Fills the $Name colours of the page's style sheet from the shared palette.

make_palette_css.py DarkPalette.h TEMPLATE OUTPUT

Every {"Name", {0xrr, 0xgg, 0xbb}} of the palette replaces $Name; a $Name that the palette lacks
fails the build, so the style sheet cannot drift from the palette.
"""

import re
import sys


def palette(header):
    byte = r'0x([0-9a-fA-F]{2})'
    pattern = re.compile(r'\{"(\w+)",\s*\{' + byte + r',\s*' + byte + r',\s*' + byte + r'\}\}')
    colours = {m.group(1): "#" + "".join(g.lower() for g in m.groups()[1:])
               for m in pattern.finditer(header)}
    if not colours:
        sys.exit("no colours found in the palette")
    return colours


def fill(template, colours, template_name):
    def colour(match):
        name = match.group(1)
        if name not in colours:
            sys.exit(f"{template_name}: ${name} is not in the palette")
        return colours[name]

    return re.sub(r"\$(\w+)", colour, template)


def main():
    header_path, template_path, output_path = sys.argv[1:4]
    with open(header_path, encoding="utf-8") as file:
        colours = palette(file.read())
    with open(template_path, encoding="utf-8") as file:
        css = fill(file.read(), colours, template_path)
    with open(output_path, "w", encoding="utf-8") as file:
        file.write(css)


if __name__ == "__main__":
    main()
