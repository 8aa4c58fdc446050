"""The game's settings file as the fault tests see it: the damaged files they plant (listed once,
in tests/data/damaged-settings.json, which the widget tests read too) and a look at what a file
holds."""

import hashlib
import json
import os

DAMAGED_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data",
                            "damaged-settings.json")


def noise(size):
    """SHA-256 counter noise: the digests of noise-0, noise-1, ... cut to size bytes."""
    blocks = (hashlib.sha256(f"noise-{i}".encode()).digest() for i in range((size + 31) // 32))
    return b"".join(blocks)[:size]


def damaged_files():
    """{case name: the file's bytes}, in the listed order."""
    with open(DAMAGED_LIST, encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    files = {}
    for case in cases:
        if "noise" in case:
            data = noise(case["noise"])
        else:
            data = bytes.fromhex(case["bytes"]) * case.get("repeat", 1)
            if case.get("name_line"):
                data = b"[Settings]\nPlayerName=" + data + b"\n"
        files[case["case"]] = data
    return files


def read(path):
    """The file's bytes, or None when there is no file."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def describe(path):
    """The file in a line, for a failure message."""
    data = read(path)
    if data is None:
        return "the file is missing"
    return f"{len(data)} bytes, beginning {data[:80]!r}, ending {data[-40:]!r}"
