#!/usr/bin/python3
"""Checks the translation sources against the code: every text the game shows has a finished
translation in every .ts file, no .ts file holds a text the code no longer has, every
translation keeps its placeholders, and the File menu's entries keep distinct access keys.

Usage: translations_test.py <lupdate> <ts file>... -- [-I <include folder>] <source file or folder>...

A text added to the code fails this test until the .ts files are brought up to date
(cmake --build <build> --target update_translations) and the new entries are translated.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The window whose menu entries must keep distinct access keys in every language.
MENU_SOURCE = "frmMain.cpp"


def menu_entries(sources):
    """The File menu's entries, read from the window's source: every text it adds as an action.
    Read rather than listed, so that an entry added later is checked too."""
    for source in sources:
        path = os.path.join(source, MENU_SOURCE)
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                code = f.read()
            return set(re.findall(r'addAction\(\s*tr\(\s*"((?:[^"\\]|\\.)*)"', code))
    return set()


def messages(path):
    """{(context, source): message element} of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message
    return found


def translations(message):
    """The translated texts of a message: one, or one per plural form."""
    element = message.find("translation")
    forms = element.findall("numerusform")
    return [f.text or "" for f in forms] if forms else [element.text or ""]


def placeholders(text):
    """The placeholders a text fills in; "%L2" and "%Ln" (written in the locale's digits) stand
    for "%2" and "%n"."""
    return sorted(set(p.replace("%L", "%") for p in re.findall(r"%L?(?:n|\d)", text)))


def access_key(text):
    match = re.search(r"&([^&])", text)
    return match.group(1).lower() if match else None


def check(path, updated, entries):
    problems = []
    before, after = messages(path), messages(updated)
    for key in sorted(after.keys() - before.keys()):
        problems.append(f"new text, not in the file yet: {key}")
    for key in sorted(before.keys() - after.keys()):
        problems.append(f"text no longer in the code: {key}")
    keys = {}
    for key, message in sorted(before.items()):
        context, source = key
        element = message.find("translation")
        texts = translations(message)
        if element.get("type") in ("unfinished", "obsolete", "vanished") or not all(texts):
            problems.append(f"not translated: {key}")
            continue
        for text in texts:
            # A plural form may leave the number out ("eine Sekunde"), nothing else.
            wanted = placeholders(source)
            have = placeholders(text)
            if have != wanted and not (message.get("numerus") == "yes" and
                                       have == [p for p in wanted if p != "%n"]):
                problems.append(f"placeholders {have} instead of {wanted}: {key} -> {text!r}")
        if source in entries:
            keys.setdefault(access_key(texts[0]), []).append(texts[0])
    for key, entries in keys.items():
        if key is None or len(entries) > 1:
            problems.append(f"File menu entries without distinct access keys: {entries}")
    return problems


def main(argv):
    split = argv.index("--")
    lupdate, ts_files, sources = argv[0], argv[1:split], argv[split + 1:]
    entries = menu_entries(sources)
    if len(entries) < 2:
        print(f"found {len(entries)} menu entries in {MENU_SOURCE}: the access key check "
              "would check nothing", file=sys.stderr)
        return 1
    failed = False
    with tempfile.TemporaryDirectory(prefix="pairlume-ts-") as tmp:
        copies = [os.path.join(tmp, os.path.basename(path)) for path in ts_files]
        for path, copy in zip(ts_files, copies):
            shutil.copyfile(path, copy)
        subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", *sources,
                        "-ts", *copies], check=True, capture_output=True)
        for path, copy in zip(ts_files, copies):
            problems = check(path, copy, entries)
            count = len(messages(path))
            if problems:
                failed = True
                print(f"{os.path.basename(path)}:\n  " + "\n  ".join(problems))
            else:
                print(f"{os.path.basename(path)}: {count} texts, all translated")
    if failed:
        print("Bring the .ts files up to date with `cmake --build <build> --target "
              "update_translations`, then translate what is new.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
