#!/usr/bin/env python3
"""Fails when a translation file is not finished: lupdate, run over the sources into a copy,
must leave no entry unfinished or vanished, and every translation must carry the placeholders
(%1, %n) of its source text.

Usage: check_translations.py LUPDATE SOURCE_ROOT TS_FILE...   (the sources are SOURCE_ROOT/app)
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:\d+|n)|%L\d+")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text or "")))


def faults(ts_file):
    """Each entry of the file that is not a finished translation, as a line of text."""
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            where = f"{name}: {source!r}"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{kind}: {where}")
                continue
            forms = [f.text for f in translation.iter("numerusform")] or [translation.text]
            for form in forms:
                if not form:
                    found.append(f"empty: {where}")
                elif placeholders(form) != placeholders(source):
                    found.append(f"placeholders {placeholders(form)} for "
                                 f"{placeholders(source)}: {where} -> {form!r}")
    return found


def main():
    lupdate, root, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            # A copy, so the check sees what the sources ask for without touching the file.
            copy = shutil.copy(ts_file, scratch)
            # The include path lets lupdate see the classes' namespace, as tr() does at run time.
            subprocess.run([lupdate, "-silent", "-locations", "none", "-I", root, f"{root}/app",
                            "-ts", copy], check=True)
            for fault in faults(copy):
                print(f"{ts_file}: {fault}")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
