#!/usr/bin/python3
"""End-to-end test of the signals that ask the game to end: SIGTERM sent during the victory
dance (a logout, `systemctl --user stop`) closes the game as Quit does, and the game just won is
in the best times file afterwards; SIGHUP and SIGINT close it the same way, with status 0 and
nothing said on standard error.

  best_times_signals_test.py --program build/bin/pairlume --media build/share/pairlume [--keep]
"""

import json
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check  # noqa: E402  pylint: disable=wrong-import-position

LIMIT = 30


def closed_as_quit(session, program, number):
    """Checks that the program ended by itself, its window gone, with status 0 and a quiet
    standard error."""
    status = program.wait(LIMIT)
    name = signal.Signals(number).name
    check(status == 0, f"after {name} the program ended with status {status}, not as Quit does")
    session.wait_window_gone(e2e_player.MAIN_CAPTION)
    check("pairlume:" not in program.stderr(),
          f"after {name} the program reported: {program.stderr()!r}")


def run_test(args):
    with e2e_common.Session(keep_dir=args.keep) as session:
        store = os.path.join(session.env["XDG_DATA_HOME"], "Pairlume", "best-times.json")

        with e2e_player.Program(session, [args.program]) as program:
            board = e2e_player.Board(session, args.media)
            mismatches = e2e_player.play_game(board)
            # A fresh deal shows twelve backs; the dance shows the faces found.
            check(board.read_all().count(0) < e2e_player.CARD_COUNT,
                  "the dance was over before the signal could be sent")
            os.kill(program.process.pid, signal.SIGTERM)
            closed_as_quit(session, program, signal.SIGTERM)
        check(os.path.exists(store), "the game won before SIGTERM was not written")
        with open(store, encoding="utf-8") as f:
            games = json.load(f)["games"]
        check(len(games) == 1, f"one game won, yet the file holds {games}")
        check(games[0]["moves"] == 6 + mismatches,
              f"the file says {games[0]['moves']} moves for six pairs and {mismatches} mismatches")
        print(f"won, then SIGTERM during the dance: the file holds {games[0]}")

        for number in (signal.SIGHUP, signal.SIGINT):
            with e2e_player.Program(session, [args.program]) as program:
                e2e_player.Board(session, args.media)
                os.kill(program.process.pid, number)
                closed_as_quit(session, program, number)
            print(f"{signal.Signals(number).name} closed the game as Quit does")


def main(*argv):
    run_test(e2e_common.game_arguments(argv, __doc__))


if __name__ == "__main__":
    e2e_common.run_script(main)
