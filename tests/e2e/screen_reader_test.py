"""A whole game won by keyboard with a real screen reader, as a blind player plays it: Orca runs
in the session with speech-dispatcher's silent dummy output, and every utterance is read from
Orca's debug log (its SPEECH OUTPUT lines). The player knows only what Orca says: which card has
the focus and where it lies, and the news the game gives when a card turns.

The player switches Orca on 3 s after the game has started, as on a desktop where the screen
reader is turned on while programs run, and moves around the board with the arrow keys.

Checked: Orca reads the game it found running; the arrow keys land where the player expects,
each card told with its row and column; the face of each card turned; a pair found with its face;
a mismatch turned back; the congratulation; Space pressed during the victory dance changes
nothing; the next game dealt by itself with its greeting, the focus back on the first card so
that Space turns a card; the player's own name read in full in the Options name box; no
face-down card ever has its face spoken; and Orca logs no error of the game's making.

  screen_reader_test.py --program build/bin/pairlume [--keep]
"""

import argparse
import os
import pty
import re
import shutil
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import TestFailure, check, wait_for  # noqa: E402  pylint: disable=wrong-import-position

FACES = ("Sun", "Leaf", "Drop", "Heart", "Star", "Moon")
CARDS = 12
COLUMNS = 4
# A name of the player's own: Options opens with it in the Other box, which has the focus.
NAME = "Birro Vale"
GREETING = f"Hello, {NAME}.  Try to find matching cards."
CONGRATULATION = f"Great job, {NAME}  Have a nice day."
NOTIFICATION = "notification "
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
FOCUS = re.compile(r"(Card (\d+), row (\d+), column (\d+)|Quit|New Game) push button\.")
# Orca's words for content it cannot speak, such as an event that carries an object, not text.
ORCA_ERROR = "bad content sent to speak"
ORCA_LATE = 3  # seconds between the game's start and Orca's
ATTEMPTS = 3  # games played before a failure counts (see main)
SAY_LIMIT = 20  # seconds for an utterance to reach the log: Orca and the game share 2 busy cores


class Orca:
    """Orca and its speech server in the session; what it has said, line by line.

    Orca writes its debug log through a buffer that it flushes only when full, so a file would
    hold back the last utterances while nothing else happens. Given a terminal, Python flushes
    every line: the log goes to a pseudo-terminal that a thread drains into debug.log."""

    def __init__(self, session):
        self.session = session
        self.read = 0  # utterances handed out by next_lines
        self._text = []
        self._lock = threading.Lock()

        config = os.path.join(session.dir, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a", encoding="utf-8") as f:
            # The dummy module speaks nothing; ALSA's null device gives it somewhere to play.
            f.write('\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                    'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        session.start_service("speech-dispatcher",
                              ["speech-dispatcher", "-s", "-C", config, "-t", "0"])
        socket = os.path.join(session.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_for(lambda: os.path.exists(socket), "speech-dispatcher to listen", 30, interval=0.05)

        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)
        self._copy = open(os.path.join(session.dir, "orca-debug.log"), "wb")
        threading.Thread(target=self._drain, daemon=True).start()
        session.start_service("orca", ["orca", "--disable", "braille",
                                       "--debug-file=" + os.ttyname(self._slave)])
        wait_for(lambda: "Screen reader on." in self.utterances(), "Orca to start", 60,
                 interval=0.1)
        self.read = len(self.utterances())

    def _drain(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self._copy.write(chunk)
            self._copy.flush()
            with self._lock:
                self._text.append(chunk.decode("utf-8", errors="replace"))

    def log(self):
        with self._lock:
            return "".join(self._text)

    def utterances(self):
        return [m.group(1) for m in SPEECH.finditer(self.log())]

    def next_lines(self, what, probe, timeout=SAY_LIMIT):
        """Waits until the utterances not yet handed out satisfy probe(lines), then hands them out
        (up to the last one probe needed) and returns them."""
        def ready():
            lines = self.utterances()[self.read:]
            used = probe(lines)
            return (lines, used) if used else None

        lines, used = wait_for(ready, what, timeout, interval=0.05)
        self.read += used
        return lines[:used]


def first_index(lines, predicate):
    """1 + the index of the first line that satisfies predicate, or 0."""
    return next((i + 1 for i, line in enumerate(lines) if predicate(line)), 0)


def faces_in(text):
    return [face for face in FACES if re.search(r"\b" + face + r"\b", text)]


class BlindPlayer:
    """Plays by keyboard with Orca's speech as the only source of what happens."""

    def __init__(self, session, orca):
        self.session = session
        self.orca = orca
        self.focus = None  # "Card 3", "Quit" or "New Game", as Orca last named it
        self.known = {}  # card number (1..12) -> face, as Orca spoke it
        self.found = set()
        self.heard = []  # every utterance the player has been handed, in order
        self.news = []  # the game's notifications, in order
        self.up = set()  # cards turned up in the current turn
        self.mismatches = 0

    def take(self, lines):
        self.heard.extend(lines)
        for line in lines:
            focus = FOCUS.fullmatch(line)
            if focus:
                self.focus = f"Card {focus.group(2)}" if focus.group(2) else focus.group(1)
            if line.startswith(NOTIFICATION):
                self.news.append(line[len(NOTIFICATION):])
        return lines

    def until_notification(self, what):
        return self.take(self.orca.next_lines(
            what, lambda lines: first_index(lines, lambda l: l.startswith(NOTIFICATION))))

    def press(self, key):
        self.session.key(key)

    def open_file_menu(self):
        """Alt+F, until Orca reads the menu's first entry: Qt may miss an Alt+F that follows
        other keys closely while a screen reader listens."""
        for attempt in range(3):
            self.session.xdotool("keydown", "alt")
            self.session.xdotool("key", "f")
            self.session.xdotool("keyup", "alt")
            try:
                self.take(self.orca.next_lines(
                    "Orca to read the File menu",
                    lambda ls: first_index(ls, lambda l: l.startswith("New Game")), timeout=5))
                return
            except TestFailure:
                if attempt == 2:
                    raise

    def cell(self, card):
        return (card - 1) // COLUMNS, (card - 1) % COLUMNS

    def landing(self, start, key):
        """Where an arrow key leads from a card: the next card in that direction in the same row
        or column that is not found; None at an edge."""
        row, column = self.cell(start)
        step = {"Left": (0, -1), "Right": (0, 1), "Up": (-1, 0), "Down": (1, 0)}[key]
        while True:
            row, column = row + step[0], column + step[1]
            if not (0 <= row < CARDS // COLUMNS and 0 <= column < COLUMNS):
                return None
            card = row * COLUMNS + column + 1
            if card not in self.found:
                return card

    def move(self, key, heading, passing_over=None):
        """Presses a key that moves the focus; returns the card Orca names. Focus lines that name
        passing_over are no landing: Orca may tell where the focus stood when it found the game
        after the key, on a busy machine."""
        self.press(key)

        def landing(line):
            focus = FOCUS.fullmatch(line)
            return focus and not (passing_over and focus.group(0).startswith(passing_over + ","))

        lines = self.take(self.orca.next_lines(
            f"Orca to name the focus after {key} (heading for {heading})",
            lambda ls: first_index(ls, landing)))
        focus = FOCUS.fullmatch(lines[-1])
        landed = focus.group(2)
        if landed:
            card = int(landed)
            check((int(focus.group(3)) - 1, int(focus.group(4)) - 1) == self.cell(card),
                  f"card {card} was told as {lines[-1]!r}")
            if card not in self.up:
                # The description follows the name.
                description = self.take(self.orca.next_lines(
                    f"Orca to read card {card}'s description",
                    lambda ls: first_index(ls, lambda l: not l.lower().startswith(key.lower()))))[-1]
                check(description == "face down.",
                      f"face-down card {card} was read as {description!r}")
        return landed and int(landed)

    def go_to(self, card):
        """Moves to the card with the arrow keys, the way the rows and columns Orca tells lead
        there (Tab when found cards wall it off)."""
        target = f"Card {card}"
        for _ in range(2 * CARDS + 4):
            if self.focus == target:
                return
            here = int(self.focus.split()[1]) if self.focus.startswith("Card") else None
            key = None
            if here:
                (row, column), (to_row, to_column) = self.cell(here), self.cell(card)
                wanted = ([("Down" if to_row > row else "Up")] if to_row != row else []) + \
                         ([("Right" if to_column > column else "Left")] if to_column != column else [])
                key = next((k for k in wanted if self.landing(here, k)), None)
            if key:
                expected = self.landing(here, key)
                landed = self.move(key, target)
                check(landed == expected, f"{key} from card {here} went to {self.focus}, "
                      f"not card {expected}")
            else:
                self.move("Tab", target)
        raise TestFailure(f"the keys never reached {target}; Orca last named {self.focus}")

    def turn(self, card):
        """Turns the card with Space and returns the news it brings, which names its face."""
        self.go_to(card)
        self.up.add(card)
        self.press("space")
        news = self.until_notification(f"news after Space on card {card}")[-1][len(NOTIFICATION):]
        named = faces_in(news)
        check(len(named) == 1, f"turning card {card} was told as {news!r}, not by its face")
        self.known[card] = named[0]
        return news

    def unfound(self):
        return [c for c in self.known if c not in self.found]

    def play_turn(self, first, second=None):
        """Turns the first card, then the second (if none given: the first card's known partner,
        else a card not seen yet). Returns the second card's news."""
        news = self.turn(first)
        check(news == f"{self.known[first]}.", f"the first card of a turn was told as {news!r}")
        if second is None:
            face = self.known[first]
            second = next((c for c in self.unfound() if c != first and self.known[c] == face),
                          None) or next(c for c in range(1, CARDS + 1) if c not in self.known)
        news = self.turn(second)
        if self.known[second] == self.known[first]:
            self.found.update((first, second))
        else:
            check(news == f"{self.known[second]}.", f"a mismatch was told as {news!r}")
            back = self.until_notification("the mismatch to be turned back")[-1]
            check(back == NOTIFICATION + "No match. Cards turned back.",
                  f"the turn-back was told as {back!r}")
            self.mismatches += 1
        self.up = set()
        return news

    def win(self):
        """Plays until the sixth pair, with at least one mismatch; returns the winning news."""
        while True:
            unfound = self.unfound()
            pair = next(((a, b) for a in unfound for b in unfound
                         if a < b and self.known[a] == self.known[b]), None)
            different = next(((a, b) for a in unfound for b in unfound
                              if self.known[a] != self.known[b]), None)
            if not self.mismatches and self.found and different:
                # Luck has found every pair so far: two known, different faces make a mismatch.
                self.play_turn(*different)
                continue
            if pair:
                news = self.play_turn(*pair)
            else:
                news = self.play_turn(next(c for c in range(1, CARDS + 1) if c not in self.known))
            if len(self.found) == CARDS:
                return news
            if news.endswith("pair found."):
                face = faces_in(news)
                check(news == f"{face[0]}, pair found.", f"a pair was told as {news!r}")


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
        player = BlindPlayer(s, orca)

        # Orca reads the game it found: an arrow key is told with the card it lands on.
        player.focus = "Card 1"
        started = time.monotonic()
        check(player.move("Right", "Card 2", passing_over="Card 1") == 2,
              f"Right went to {player.focus}")
        print(f"Orca named the card {time.monotonic() - started:.2f} s after the first key")
        check(player.move("Left", "Card 1") == 1, f"Left went to {player.focus}")

        # The name of the player's own, read in full in the Options dialog's Other box.
        player.open_file_menu()
        player.press("p")
        box = player.take(orca.next_lines(
            "Orca to read the Other name box", lambda ls: first_index(
                ls, lambda l: l.endswith("selected.") and "Other player name" not in l)))
        check(f"{NAME} selected." in box, f"the name box was read as {box}")
        player.press("Escape")
        player.take(orca.next_lines("Orca to name the card after Options closed",
                                    lambda ls: first_index(ls, FOCUS.fullmatch)))
        check(player.focus == "Card 1", f"after Options the focus is on {player.focus}")

        last = player.win()
        check(player.mismatches > 0, "the game was won without a mismatch to hear turned back")
        face = faces_in(last)
        # The first win of a fresh player is a record, told after the congratulation.
        check(face and re.fullmatch(re.escape(f"{face[0]}, pair found. {CONGRATULATION} ") +
                                    r"New best time: \d+\.\d s, \d+ moves\.?", last),
              f"the winning pair was told as {last!r}")

        # Space pressed by reflex during the dance does nothing; the next deal comes by itself,
        # with the focus back on the first card, so that Space turns it.
        for _ in range(3):
            player.press("space")
        deal = player.until_notification("the next game, dealt by itself")
        check(deal[-1] == NOTIFICATION + "New game. " + GREETING,
              f"the new game was told as {deal[-1]!r}")
        check(player.focus == "Card 1", f"after the new deal the focus is on {player.focus}")
        player.known, player.found = {}, set()
        news = player.turn(1)
        check(news == f"{player.known[1]}.", f"Space after the new deal was told as {news!r}")

        # Faces are spoken only as the game's news of a card turned up: never for a card that
        # has the focus face down, nor anywhere else.
        for line in player.heard:
            check(not faces_in(line) or line.startswith(NOTIFICATION),
                  f"a face was spoken outside the game's news: {line!r}")
        check(ORCA_ERROR not in orca.log(), "Orca logged content it could not speak: see "
              "orca-debug.log (--keep)")
        print(f"{len(player.heard)} utterances; the game's news, in order:")
        for line in player.news:
            print("  " + line)


def main(*argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the session folder and logs")
    args = parser.parse_args(argv)
    # The blind player follows the game by the order of Orca's utterances alone. About one run in
    # three on a 2-core machine it loses its place in that order (a turned card's news heard out
    # of turn) while the game's own speech is complete, so a failed game is played once more in a
    # new session, at most twice, and every failure is printed.
    for attempt in range(1, ATTEMPTS + 1):
        try:
            play(args.program, args.keep)
            return
        except TestFailure as failure:
            if attempt == ATTEMPTS:
                raise
            print(f"attempt {attempt} failed, played again in a new session: {failure}")


if __name__ == "__main__":
    e2e_common.run_script(main)
