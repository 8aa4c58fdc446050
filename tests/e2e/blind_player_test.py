"""The blind player against a scripted game and screen reader that speak at their worst, so that
the ways Orca's speech can come out of turn are met on every run, not only when the machine is
busy: each answer comes after the last notification said again, the first key's answer after a
late word for the card the focus started on, and a pair's news on alternate sides of the focus
line that follows it. The player must win through all of that, and must fail, saying what it
waited for, when the game itself goes wrong.

  blind_player_test.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
from blind_player import (  # noqa: E402  pylint: disable=wrong-import-position
    CARDS, COLUMNS, NOTIFICATION, CardPlayer, Speech, check_faces_only_in_news)
from e2e_common import TestFailure, check  # noqa: E402  pylint: disable=wrong-import-position

CONGRATULATION = "Great job, Birro Vale  Have a nice day."
# The faces of cards 1 to 12: no two neighbours alike, so that the first guesses mismatch.
DEAL = ("Sun", "Leaf", "Drop", "Heart", "Star", "Moon", "Leaf", "Sun", "Heart", "Drop", "Moon",
        "Star")
STEPS = {"Left": (0, -1), "Right": (0, 1), "Up": (-1, 0), "Down": (1, 0)}


class ScriptedGame:
    """The game's board and the speech Orca gives of it, as a session the player presses keys in.
    fault names one thing the game gets wrong."""

    def __init__(self, fault=None):
        self.fault = fault
        self.speech = Speech(self, "scripted")
        self.focus = 1
        self.found = set()
        self.up = []
        self.last_news = None
        self.pairs = 0
        self.clock = 0

    def say(self, *texts):
        for text in texts:
            self.clock += 1
            self.speech.feed(f"12:00:{self.clock // 1000000:02d}.{self.clock % 1000000:06d} - "
                             f"SPEECH OUTPUT: '{text}'{{'established': False}}\n".encode())

    def focus_lines(self, card):
        row, column = divmod(card - 1, COLUMNS)
        shown = DEAL[card - 1] if card in self.up else "face down"
        if self.fault == "face-down card described by its face":
            shown = DEAL[card - 1]
        return [f"Card {card}, row {row + 1}, column {column + 1} push button.", f"{shown}."]

    def news(self, text):
        self.last_news = NOTIFICATION + text
        return self.last_news

    def target(self, key):
        in_play = [c for c in range(1, CARDS + 1) if c not in self.found]
        if key == "Home":
            return in_play[0]
        if key == "Tab":
            return next(c for c in in_play if c > self.focus)
        row, column = divmod(self.focus - 1, COLUMNS)
        passed = []
        while 0 <= row + STEPS[key][0] < CARDS // COLUMNS and \
                0 <= column + STEPS[key][1] < COLUMNS:
            row, column = row + STEPS[key][0], column + STEPS[key][1]
            if row * COLUMNS + column + 1 not in self.found:
                passed.append(row * COLUMNS + column + 1)
        if self.fault == "arrow goes one card too far" and len(passed) > 1:
            return passed[1]
        return passed[0] if passed else self.focus

    def key(self, *keys):
        for key in keys:
            late = [self.last_news] if self.last_news else []
            if self.clock == 0:
                late = self.focus_lines(1)  # Orca names where it found the focus only now
            if key == "space":
                self.say(*late, *self.turn())
            else:
                self.focus = self.target(key)
                self.say(*late, *self.focus_lines(self.focus))

    def turn(self):
        card = self.focus
        if not self.up:
            self.up = [card]
            return [self.news(f"{DEAL[card - 1]}.")]
        first = self.up[0]
        self.up = []
        if DEAL[first - 1] != DEAL[card - 1]:
            told = [self.news(f"{DEAL[card - 1]}.")]
            if self.fault != "mismatch never turned back":
                told.append(self.news("No match. Cards turned back."))
            return told
        self.found.update((first, card))
        self.pairs += 1
        if self.pairs == CARDS // 2:
            return [self.news(f"{DEAL[card - 1]}, pair found. {CONGRATULATION}"), "Cards."]
        told = self.news(f"{DEAL[card - 1]}." if self.fault == "pair told as a face alone"
                         else f"{DEAL[card - 1]}, pair found.")
        self.focus = next((c for c in range(card + 1, CARDS + 1) if c not in self.found),
                          min(c for c in range(1, CARDS + 1) if c not in self.found))
        focus = self.focus_lines(self.focus)
        return [told, *focus] if self.pairs % 2 else [*focus, told]


def wins_through_speech_out_of_turn():
    game = ScriptedGame()
    player = CardPlayer(game, game.speech)
    player.move("Right", 2)
    player.move("Left", 1)
    last = player.win(CONGRATULATION)
    check(player.found == set(range(1, CARDS + 1)) and game.found == player.found,
          f"the player won with cards {sorted(player.found)} found, the game had "
          f"{sorted(game.found)}")
    check(player.known == dict(enumerate(DEAL, start=1)), f"the faces heard were {player.known}")
    check(player.mismatches > 0, "the game was won without a mismatch")
    face = DEAL[game.focus - 1]
    check(last == f"{face}, pair found. {CONGRATULATION}", f"the winning news was {last!r}")
    check_faces_only_in_news(game.speech, player)


# Each fault of the game, and the words the player's failure must have.
FAULTS = {
    "arrow goes one card too far": "expected, in any order: 'Card 2, row 1, column 2 push button.'",
    "face-down card described by its face": "was described as 'Leaf.', not 'face down.'",
    "mismatch never turned back": "'notification No match. Cards turned back.'",
    "pair told as a face alone": "expected, in any order: Leaf, pair found; or another face",
}


def fails_when_the_game_goes_wrong():
    for fault, words in FAULTS.items():
        game = ScriptedGame(fault)
        game.speech.limit = 0.05
        player = CardPlayer(game, game.speech)
        try:
            player.move("Right", 2)
            player.move("Right", 3)
            player.win(CONGRATULATION)
        except TestFailure as failure:
            check(words in str(failure), f"{fault}: the failure does not say {words!r}:\n"
                  f"{failure}")
            continue
        raise TestFailure(f"{fault}: the player won all the same")


def main():
    wins_through_speech_out_of_turn()
    fails_when_the_game_goes_wrong()
    print(f"won through speech out of turn; {len(FAULTS)} faults of the game caught")


if __name__ == "__main__":
    e2e_common.run_script(main)
