"""A whole game won by keyboard with a real screen reader, as a blind player plays it: Orca runs
in the session, and the player knows only what Orca says (blind_player.py): which card has the
focus and where it lies, and the news the game gives when a card turns.

The player switches Orca on 3 s after the game has started, as on a desktop where the screen
reader is turned on while programs run, and moves around the board with the arrow keys. Each key
is answered by what Orca says after it, found by its words: one game, played once.

Checked: Orca reads the game it found running; the arrow keys land where the player expects,
each card told with its row and column; the face of each card turned; a pair found with its face,
the focus passing on to the next card in play; a mismatch turned back; the congratulation; Space
pressed during the victory dance changes nothing; the next game dealt by itself with its
greeting, the focus back on the first card so that Space turns a card; the player's own name read
in full in the Options name box; no face-down card ever has its face spoken; the Best Times
window's focused row read once in words as it opens and as the table takes the focus back, its
plot and the player's figures reached by Tab and read in full; and Orca logs no error of the
game's making.

  screen_reader_test.py --program build/bin/pairlume [--keep]
"""

import argparse
import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
from blind_player import (  # noqa: E402  pylint: disable=wrong-import-position
    ANY_FACE, NOTIFICATION, CardPlayer, Orca, Said, check_faces_only_in_news, news)
from e2e_common import check  # noqa: E402  pylint: disable=wrong-import-position

# A name of the player's own: Options opens with it in the Other box, which has the focus.
NAME = "Birro Vale"
GREETING = f"Hello, {NAME}.  Try to find matching cards."
CONGRATULATION = f"Great job, {NAME}  Have a nice day."
# The first win of a fresh player sets a best time, told after the congratulation.
RECORD = r"New best time: \d+\.\d\ss, \d+ moves\."
ORCA_LATE = 3  # seconds between the game's start and Orca's


def play(program, keep):
    with e2e_common.Session(accessibility=True, window_manager="openbox", keep_dir=keep) as s:
        settings = os.path.join(s.env["XDG_CONFIG_HOME"], "Pairlume")
        os.makedirs(settings)
        with open(os.path.join(settings, "Pairlume.ini"), "w", encoding="utf-8") as f:
            f.write(f"[Settings]\nPlayerName={NAME}\n")
        # As on a desktop: the game runs, and then the player switches the screen reader on.
        s.start_program([program], force_accessibility=False)
        s.find_window("Welcome to Pairlume!")
        time.sleep(ORCA_LATE)
        orca = Orca(s)
        player = CardPlayer(s, orca)

        # Orca reads the game it found: an arrow key is told with the card it lands on. Orca may
        # name card 1, where it found the focus, after the key: that is no answer to it.
        player.move("Right", 2)
        print(f"Orca named the card {player.timings[-1]:.2f} s after the first key")
        player.move("Left", 1)

        # The name of the player's own, read in full in the Options dialog's Other box.
        open_file_menu(s, orca)
        (label, _), = orca.press("p", "Orca to name the Options dialog's name box",
                                 Said.exactly("Custom player name text."))
        box = orca.after(label, "Orca to read the name box's text")
        check(box.text == f"{NAME} selected.", f"the name box was read as {box.text!r}")
        since = orca.mark()
        s.key("Escape")
        player.hear_focus(1, "Orca to name card 1 after Options closed", since)

        last = player.win(CONGRATULATION, then=" " + RECORD)
        check(player.mismatches > 0, "the game was won without a mismatch to hear turned back")
        print(f"won: {last!r}")

        # Space pressed by reflex during the dance does nothing; the next deal comes by itself,
        # with the focus back on the first card, so that Space turns it.
        since = orca.mark()
        for _ in range(3):
            s.key("space")
        player.new_deal()
        (dealt, _), = orca.hear("the next game, dealt by itself",
                                Said.exactly(NOTIFICATION + "New game. " + GREETING), since=since)
        turned = [u for u in orca.utterances(since) if u.index < dealt.index
                  and u.text.startswith(NOTIFICATION) and u.text != NOTIFICATION + last]
        check(not turned, f"Space during the dance brought news: {turned}")
        player.hear_focus(1, "the focus back on card 1 after the deal", since)
        (told, _), = orca.press("space", "Space after the new deal to turn card 1",
                                news("a face alone", ANY_FACE + r"\."))
        print(f"after the deal, card 1 turned: {told.text!r}")

        check_faces_only_in_news(orca, player)
        hear_best_times(s, orca)
        timings = sorted(player.timings)
        print(f"{len(orca.utterances())} utterances; {len(timings)} moves, each named "
              f"{statistics.median(timings):.2f} s (median) and at most {timings[-1]:.2f} s "
              f"after its key")


def open_file_menu(s, orca):
    """F10, and the File menu read from its first entry.

    Not Alt+F: with a screen reader listening, Qt hands the game each key only once the reader
    has answered for it (or after 100 ms), while a menu's access key acts at once. On a busy
    machine the Alt can reach the game after the F that opened the menu, and the menu closes
    again."""
    orca.press("F10", "Orca to read the File menu", Said.exactly("New Game."))


def hear_best_times(s, orca):
    """File > Best Times after the first win: the window reads the focused row, the win just set,
    once, cell by cell in column order and in words, as it opens and again when Shift+Tab brings
    the focus back to the table; the plot and the player's figures are Tab stops read in full."""
    open_file_menu(s, orca)
    row = (Said.exactly("1st, new."), Said("the time in words", r"\d+\.\d seconds\."),
           Said("the moves in words", r"\d+ moves\."), Said.exactly(f"{NAME}."),
           Said("the date in words", r"\w+, \d+ \w+ \d{4}\."))
    heard = orca.press("t", "Orca to read the focused row as the window opens", *row)
    order = [u.index for u, _ in heard]
    check(order == sorted(order), f"the row's cells were read out of order: {heard}")
    (plot, _), = orca.press("Tab", "the plot, reached by Tab",
                            Said.exactly("Your progress is drawn here from your second win."))
    opened = orca.utterances(heard[0][0].index)
    opened = [u for u in opened if u.index < plot.index]
    check(sum(u.text == "1st, new." for u in opened) == 1 and
          not any(re.fullmatch(r"\d+\.\d\ss\.?", u.text) for u in opened),
          f"the row was not read exactly once, in words: {opened}")
    orca.press("Tab", "the player's figures, reached by Tab, in words",
               Said("the figures", re.escape(f"Games of {NAME}: Best time: ") +
                    r"\d+\.\d seconds\. Time of your only win: \d+\.\d seconds\. "
                    r"Slips in your last counted win: \d+\. Games won: 1\.( label\.)?"))
    orca.press("shift+Tab", "the plot again", Said.exactly(plot.text))
    orca.press("shift+Tab", "the focused row again as the table takes the focus back", *row)
    since = orca.mark()
    s.key("Escape")
    player_focus = Said("the board again", r"Card \d+, row \d, column \d push button\.")
    orca.hear("the board after the window closed", player_focus, since=since)


def main(*argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the session folder and logs")
    args = parser.parse_args(argv)
    play(args.program, args.keep)


if __name__ == "__main__":
    e2e_common.run_script(main)
