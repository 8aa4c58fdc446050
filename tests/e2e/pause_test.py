#!/usr/bin/python3
"""Pausing a running game with the P key, read through the accessibility bus: while paused the
clock line stands still, every card shows its back and the Pause entry reads checked; P again
goes on, and the clock counts on from where it stood.

Usage: pause_test.py <program> <media folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import e2e_player  # noqa: E402

from e2e_common import check, wait_for  # noqa: E402

# How long the paused game is watched: long enough for a running clock to tick twice.
PAUSE_SECONDS = 2.5


def main(program, media):
    with e2e_common.Session(accessibility=True) as session:
        session.start_program([program])
        board = e2e_player.Board(session, media)
        a11y = e2e_common.Accessibility()
        app = a11y.application("Pairlume")
        nodes = a11y.descendants(app)
        labels = [node for node in nodes if a11y.role(node) == "label"]
        clock = next(node for node in labels if node.description == "Elapsed time")
        pause = next(node for node in nodes
                     if a11y.role(node) in ("menu item", "check menu item")
                     and node.name == "Pause")

        def clock_text():
            a11y.clear_cache(clock)
            return a11y.text(clock)

        def seconds():
            text = clock_text()
            words = text.split()
            return int(words[2]) if len(words) >= 3 and words[2].isdigit() else 0

        def checked():
            a11y.clear_cache(pause)
            return "checked" in a11y.states(pause)

        face = board.turn(0)
        check(face != 0, "card 1 did not turn")
        wait_for(lambda: seconds() >= 2, "the clock's second second", 20)

        session.focus(board.window)
        session.key("p")
        wait_for(checked, "the Pause entry to read checked", 10)
        board.wait_shows(list(range(e2e_player.CARD_COUNT)), lambda picture: picture == 0, 10,
                         "every card to show its back")
        held = clock_text()
        time.sleep(PAUSE_SECONDS)
        check(clock_text() == held, f"the clock went on while paused: {held!r} -> "
              f"{clock_text()!r}")
        print(f"paused: the clock line stays {held!r}")

        stood = seconds()
        session.key("p")
        wait_for(lambda: not checked(), "the Pause entry to read unchecked", 10)
        board.wait_shows([0], lambda picture: picture == face, 10, "card 1 to show its face")
        wait_for(lambda: seconds() == stood + 1, "the clock's next second", 10)
        print(f"resumed: the clock reads {clock_text()!r}")


if __name__ == "__main__":
    e2e_common.run_script(main)
