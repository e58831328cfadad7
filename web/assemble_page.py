#!/usr/bin/env python3
"""Assembles roxcust.html, one page that holds everything it needs.

Takes the page's HTML template, its style sheet and its script, emcc's loader
(the .js output) and the WebAssembly module, and writes one file:

  - the style inline, in the template's @STYLE@;
  - one inline script, in @SCRIPT@: emcc's loader, then the page's script;
  - the module as base64 in a data block (@MODULE@, a <script> element of a
    type no browser runs), which the page's script decodes and hands to the
    loader as its wasmBinary, so that the loader never fetches anything;
  - a Content-Security-Policy in @POLICY@ that forbids every request
    (default-src 'none') and allows the inline script and style by their
    SHA-256 hashes, and WebAssembly ('wasm-unsafe-eval');
  - the tools' version in @VERSION@.

The output is written beside its place and renamed over it, so a page is
whole or absent.

usage: assemble_page.py --version V --loader JS --module WASM --output HTML
                        PAGE.HTML PAGE.CSS PAGE.JS
"""

import argparse
import base64
import hashlib
import os
import re
import sys


def read_text(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def refuse_end_tag(name, text, tag):
    # Inside a <script> or <style> element only its own end tag ends it (and
    # in a script "<!--" changes how the rest is read).
    for bad in ("</" + tag, "<!--"):
        if bad in text.lower():
            sys.exit(f"{name} holds '{bad}', which the page's HTML would not read as text")


def assemble(template, style, script, module, version):
    refuse_end_tag("the style sheet", style, "style")
    refuse_end_tag("the script", script, "script")
    policy = "; ".join(
        [
            "default-src 'none'",
            f"script-src {source_hash(script)} 'wasm-unsafe-eval'",
            f"style-src {source_hash(style)}",
            "base-uri 'none'",
            "form-action 'none'",
        ]
    )
    fields = {
        "@POLICY@": policy,
        "@STYLE@": style,
        "@SCRIPT@": script,
        "@MODULE@": base64.b64encode(module).decode("ascii"),
        "@VERSION@": version,
    }
    for field in fields:
        if template.count(field) != 1:
            sys.exit(f"the template holds {field} {template.count(field)} times, not once")
    # One pass, so that nothing filled in is read as a field again.
    pattern = "|".join(re.escape(field) for field in fields)
    return re.sub(pattern, lambda found: fields[found.group(0)], template)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("--loader", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("template")
    parser.add_argument("style")
    parser.add_argument("script")
    args = parser.parse_args()

    script = read_text(args.loader).rstrip("\n") + "\n" + read_text(args.script)
    with open(args.module, "rb") as wasm:
        module = wasm.read()
    page = assemble(
        read_text(args.template), read_text(args.style), script, module, args.version
    )
    partial = args.output + ".partial"
    with open(partial, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)
    os.replace(partial, args.output)


if __name__ == "__main__":
    main()
