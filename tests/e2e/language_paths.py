#!/usr/bin/python3
"""A fault message in Arabic, read as a screen reader reads it: started with LANG=ar_EG.UTF-8
and a card picture it may not read, the game's error box says so in Arabic, with the file's path
and the system's reason each set apart in its own direction (first strong isolate ... pop
directional isolate). Without them the path's leading "/" stands at the far end of the path, and
a reason in English would run into the path as one left-to-right stretch.

Usage: language_paths.py <program> <media folder>
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import e2e_player  # noqa: E402
from e2e_common import check, wait_for  # noqa: E402
from language_test import Translation  # noqa: E402
from robustness_pictures import AS_A_USER  # noqa: E402

ISOLATE, POP = "\u2068", "\u2069"


def main(program, media):
    ts = Translation("ar")
    with e2e_common.Session(accessibility=True) as session:
        program, media = e2e_player.media_tree(program, media,
                                               os.path.join(session.dir, "prefix"))
        unreadable = os.path.join(media, "Card4.b")
        os.chmod(unreadable, 0)
        # The reason is the system's, in whatever words Qt gives it in the language: any text
        # without isolates of its own, set apart as the path is.
        before, between, after = re.split(
            "%1|%2", ts.text("CardPicture", 'Cannot load the card picture "%1": %2.'))
        expected = re.compile(re.escape(before + ISOLATE + unreadable + POP + between + ISOLATE)
                              + f"[^{ISOLATE}{POP}]+" + re.escape(POP + after))
        command = (AS_A_USER if os.geteuid() == 0 else []) + [program]
        process = session.start_program(command, extra_env={"LANG": "ar_EG.UTF-8"})
        a11y = e2e_common.Accessibility()
        app = a11y.application("Pairlume")

        def message():
            return next((text for text in (a11y.text(node) for node in a11y.descendants(app)
                                           if a11y.role(node) == "label")
                         if unreadable in text), None)

        shown = wait_for(message, "a label naming the unreadable picture", 60, interval=0.1)
        check(expected.fullmatch(shown), f"the box reads {shown!r}, not {expected.pattern!r}")
        print(f"the Arabic box reads {shown!r}")
        e2e_common.stop_process(process)


if __name__ == "__main__":
    e2e_common.run_script(main)
