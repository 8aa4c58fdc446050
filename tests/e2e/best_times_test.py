#!/usr/bin/python3
"""End-to-end test of the best times: a game won by mouse clicks in the real window (Xvfb, no
window manager) is written to the data folder of the test's own, beside the victory dance, and
after a restart File > Best Times shows it, read the way a screen reader reads it (AT-SPI): the
first row's cells name, in words and in column order, the place (marked as the player's latest
win), the time, the moves the game took, its one deliberate slip and the player.

  best_times_test.py --program build/bin/pairlume --media build/share/pairlume [--keep]
"""

import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check, wait_for  # noqa: E402  pylint: disable=wrong-import-position

# A row as its cells read it, in column order: "1st." "23.4 seconds." "9 moves." "1 slip." "Tav."
# "<date>." The place says ", new" for this session's own win, ", your latest win" for the
# player's latest.
ROW = re.compile(r"1st(, [^.]+)?\. (\d+)\.(\d) seconds\. (\d+) moves\. ([^.]+)\. Tav\. .+\.")
PLACE = re.compile(r"\d+(st|nd|rd|th)(, [^.]+)?\.")
LIMIT = 30


def row_sentences(a11y, application):
    """The Best Times table's rows, each its cells' names in column order."""
    names = [a11y.text(node) or "" for node in a11y.descendants(application)]
    rows = [" ".join(names[i:i + 6]) for i, name in enumerate(names) if PLACE.fullmatch(name)]
    return [row for row in rows if ROW.fullmatch(row)]


def run_test(args):
    with e2e_common.Session(accessibility=True, keep_dir=args.keep) as session:
        store = os.path.join(session.env["XDG_DATA_HOME"], "Pairlume", "best-times.json")

        program = session.start_program([args.program])
        board = e2e_player.Board(session, args.media)
        began = time.monotonic()
        turns = []
        mismatches = e2e_player.play_game(board, slips=1, turns=turns)
        played = time.monotonic() - began
        print(f"won by clicks in {played:.1f} s with {mismatches} mismatches")
        wait_for(lambda: os.path.exists(store), f"{store} to be written after the win", LIMIT)
        board.wait_new_deal(LIMIT)
        with open(store, encoding="utf-8") as f:
            games = json.load(f)["games"]  # a whole file, not a half-written one
        check([game.get("slips") for game in games] == [1],
              f"one game with one slip won, yet the file keeps {games}; the turns (first card, "
              f"face, second card, face, slip): {turns}\nprogram output:\n"
              f"{session.program_output()}")

        e2e_common.stop_process(program)
        session.wait_window_gone(e2e_player.MAIN_CAPTION)
        session.start_program([args.program])
        board = e2e_player.Board(session, args.media)
        session.focus(board.window)
        session.key("alt+f", "t")
        session.find_window("Best Times", timeout=LIMIT)

        a11y = e2e_common.Accessibility()
        application = a11y.application("Pairlume", timeout=LIMIT)
        rows = wait_for(lambda: row_sentences(a11y, application),
                        "the first row of Best Times on the accessibility bus", LIMIT)
        check(len(rows) == 1, f"one game won, yet the table reads {rows}")
        match = ROW.fullmatch(rows[0])
        seconds = int(match.group(2)) + int(match.group(3)) / 10
        moves = int(match.group(4))
        check(moves == 6 + mismatches,
              f"the row says {moves} moves for six pairs and {mismatches} mismatches")
        check(match.group(5) == "1 slip", f"the row says {match.group(5)!r} for one slip")
        check(0 < seconds <= played, f"the row says {seconds} s for a game of {played:.1f} s")
        check(match.group(1) == ", your latest win",
              "the player's one game, of an earlier session, is not marked as the latest win: "
              + rows[0])
        print(f"after a restart, Best Times reads: {rows[0]!r}")


def main(*argv):
    run_test(e2e_common.game_arguments(argv, __doc__))


if __name__ == "__main__":
    e2e_common.run_script(main)
