"""A blind player for the end-to-end tests: Orca runs in a Session with speech-dispatcher's silent
dummy output, every utterance is read from Orca's debug log (its SPEECH OUTPUT lines), and the
player acts on what Orca says alone.

Orca's speech is followed by its content, never by its order or its count: after each key the
player waits for the utterances that answer that key, among everything Orca says from the moment
the key was pressed. A late, repeated or interleaved utterance of an earlier event is passed over,
whatever its place, unless it is word for word what the key must bring.

    orca = Orca(session)                      # Orca started after the game, as on a desktop
    player = CardPlayer(session, orca)
    player.move("Right", 2)                   # Card 2 named, with its row, column and "face down."
    news = player.win()                       # a whole game won by keyboard

A wait that fails says what it waited for and what Orca said around it, with the raw debug log's
last lines, so that a failure shows whether the game or Orca fell silent.
"""

import os
import pty
import re
import shutil
import threading
import time
import tty

from e2e_common import TestFailure, check, wait_for

# How long the answer to a key may take to reach Orca's log. The game, Orca, its speech server
# and the accessibility bus share two cores with whatever else the machine is doing; an answer
# takes under a second on an idle machine.
SAY_LIMIT = 30
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")
NOTIFICATION = "notification "
# Orca's words for content it cannot speak, such as an event that carries an object, not text.
ORCA_ERROR = "bad content sent to speak"
FAILURE_LOG_LINES = 40  # raw debug-log lines shown with a failed wait


class Utterance:
    """One thing Orca said: its place among all utterances, its words, Orca's clock time."""

    def __init__(self, index, text, stamp):
        self.index = index
        self.text = text
        self.stamp = stamp

    def __repr__(self):
        return f"{self.stamp} #{self.index} {self.text!r}"


class Said:
    """What an utterance must say: exactly a text, or matching a regular expression whose match
    the caller may further refuse through accept(match)."""

    def __init__(self, description, pattern, accept=None):
        self.description = description
        self.pattern = re.compile(pattern)
        self.accept = accept

    @classmethod
    def exactly(cls, text):
        return cls(repr(text), re.escape(text))

    def match(self, text):
        found = self.pattern.fullmatch(text)
        if found and (self.accept is None or self.accept(found)):
            return found
        return None


class Speech:
    """Everything a screen reader has said, read from its debug log as the log is written, and
    the waits for utterances by their words."""

    def __init__(self, session, log_path):
        self.session = session
        self.log_path = log_path
        self.limit = SAY_LIMIT  # seconds a wait lasts unless told otherwise
        self._lines = []  # the raw debug log, line by line
        self._said = []  # Utterance, in the order the log holds them
        self._pending = b""  # the start of a line not yet complete
        self._changed = threading.Condition()

    def feed(self, data):
        """Takes the next bytes of the debug log."""
        *complete, self._pending = (self._pending + data).split(b"\n")
        with self._changed:
            for raw in complete:
                line = raw.decode("utf-8", errors="replace").rstrip("\r")
                self._lines.append(line)
                speech = SPEECH.match(line)
                if speech:
                    self._said.append(Utterance(len(self._said), speech.group(2),
                                                speech.group(1)))
            self._changed.notify_all()

    def mark(self):
        """The place of the next utterance: pass it as since= to hear only what comes after."""
        with self._changed:
            return len(self._said)

    def utterances(self, since=0):
        with self._changed:
            return self._said[since:]

    def log(self):
        with self._changed:
            return "\n".join(self._lines)

    def hear(self, what, *expected, since, timeout=None):
        """Waits until each expectation (a Said) is met by an utterance of its own said at or after
        the mark since, in any order, and returns [(utterance, match)], one per expectation.
        Utterances that meet none are passed over."""
        timeout = timeout or self.limit
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                found, used = [], set()
                for said in expected:
                    hit = next(((u, m) for u in self._said[since:] if u.index not in used
                                for m in [said.match(u.text)] if m), None)
                    if not hit:
                        break
                    used.add(hit[0].index)
                    found.append(hit)
                if len(found) == len(expected):
                    return found
                left = deadline - time.monotonic()
                if left <= 0:
                    raise self._failure(f"timed out after {timeout:g} s waiting for {what}",
                                        expected, since)
                self._changed.wait(left)

    def after(self, utterance, what):
        """The next utterance after one, said in the same breath (a control's description after
        its name), once it is there."""
        deadline = time.monotonic() + self.limit
        with self._changed:
            while len(self._said) <= utterance.index + 1:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise self._failure(f"timed out after {self.limit:g} s waiting for {what}",
                                        [], utterance.index + 1)
                self._changed.wait(left)
            return self._said[utterance.index + 1]

    def _failure(self, message, expected, since):
        """A TestFailure that shows what was expected and what was said and logged around it."""
        with self._changed:
            said = self._said[max(0, since - 4):]
            tail = self._lines[-FAILURE_LOG_LINES:]
        parts = [message]
        if expected:
            parts.append("expected, in any order: " + "; ".join(s.description for s in expected))
        parts.append(f"the speech from 4 utterances before the mark (#{since}) on:")
        parts.extend(("  > " if u.index >= since else "    ") + repr(u) for u in said)
        parts.append(f"the last {len(tail)} lines of the debug log ({self.log_path}):")
        parts.extend("  | " + line for line in tail)
        return TestFailure("\n".join(parts))

    def press(self, keys, what, *expected):
        """Presses keys (xdotool names) and waits for the utterances that answer them."""
        since = self.mark()
        self.session.key(*keys.split())
        return self.hear(what, *expected, since=since)


class Orca(Speech):
    """Orca and its private speech server in the session, and everything Orca has said.

    Orca writes its debug log through a buffer that it flushes only when full, so a file would
    hold back the last utterances while nothing else happens. Given a terminal, Python flushes
    every line: the log goes to a pseudo-terminal that a thread drains into orca-debug.log, and
    the thread hands each utterance over as soon as its line is complete."""

    def __init__(self, session):
        super().__init__(session, os.path.join(session.dir, "orca-debug.log"))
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

        self._master, slave = pty.openpty()
        tty.setraw(slave)
        self._copy = open(self.log_path, "wb")  # pylint: disable=consider-using-with
        threading.Thread(target=self._drain, daemon=True).start()
        self.process = session.start_service(
            "orca", ["orca", "--disable", "braille", "--debug-file=" + os.ttyname(slave)])
        self.hear("Orca to start", Said.exactly("Screen reader on."), since=0, timeout=60)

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
            self.feed(chunk)


# ---------------------------------------------------------------------------------------------
# The game: twelve cards in three rows of four, found by their number, row and column


FACES = ("Sun", "Leaf", "Drop", "Heart", "Star", "Moon")
CARDS = 12
COLUMNS = 4
ROWS = CARDS // COLUMNS
ANY_FACE = "(" + "|".join(FACES) + ")"


def faces_in(text):
    return [face for face in FACES if re.search(r"\b" + face + r"\b", text)]


def cell(card):
    """(row, column) of a card on the board, both from 0."""
    return (card - 1) // COLUMNS, (card - 1) % COLUMNS


def focus_on(card):
    row, column = cell(card)
    return Said.exactly(f"Card {card}, row {row + 1}, column {column + 1} push button.")


def news(description, pattern, accept=None):
    """The game's news, as Orca speaks a notification."""
    return Said(description, re.escape(NOTIFICATION) + pattern, accept)


class CardPlayer:
    """Plays by keyboard with Orca's speech as the only source of what happens: where the focus
    is, what each card turned shows, whether a pair was found."""

    def __init__(self, session, orca):
        self.session = session
        self.orca = orca
        self.focus = 1  # the card that has the focus, as Orca last named it
        self.known = {}  # card number (1..12) -> face, as Orca spoke it
        self.found = set()
        self.up = {}  # card -> face, turned up in the current turn
        self.mismatches = 0
        self.face_told = set()  # utterances that rightly name a face: a face-up card's description
        self.timings = []  # seconds from a key to the utterance that answered it

    def new_deal(self):
        self.focus, self.known, self.found, self.up = 1, {}, set(), {}

    def in_play(self):
        return [c for c in range(1, CARDS + 1) if c not in self.found]

    # -- moving ---------------------------------------------------------------------------------

    def landing(self, start, key):
        """Where a key leads from a card: an arrow to the nearest card in play in its direction in
        the same row or column (None at an edge), Home to the first card in play, Tab to the next
        card in play after it."""
        if key == "Home":
            return self.in_play()[0]
        if key == "Tab":
            return next((c for c in self.in_play() if c > start), None)
        row, column = cell(start)
        step = {"Left": (0, -1), "Right": (0, 1), "Up": (-1, 0), "Down": (1, 0)}[key]
        while True:
            row, column = row + step[0], column + step[1]
            if not (0 <= row < ROWS and 0 <= column < COLUMNS):
                return None
            card = row * COLUMNS + column + 1
            if card not in self.found:
                return card

    def hear_focus(self, card, what, since):
        """Waits for Orca to name the card with its row and column, then checks the description
        it reads with it: "face down.", or the face of a card turned up."""
        (named, _), = self.orca.hear(what, focus_on(card), since=since)
        description = self.orca.after(named, f"Orca to describe card {card} after its name")
        expected = f"{self.up[card]}." if card in self.up else "face down."
        check(description.text == expected,
              f"card {card} was described as {description.text!r}, not {expected!r}")
        if card in self.up:
            self.face_told.add(description.index)
        self.focus = card
        return named

    def move(self, key, card):
        """Presses a key that must move the focus to the card, and waits for Orca to say so."""
        since = self.orca.mark()
        started = time.monotonic()
        self.session.key(key)
        self.hear_focus(card, f"Orca to name card {card} after {key} from card {self.focus}", since)
        self.timings.append(time.monotonic() - started)

    def go_to(self, card):
        """Moves to the card by the fewest keys: arrows, and Home and Tab where found cards wall
        it off, each landing heard before the next key."""
        keys = ("Left", "Right", "Up", "Down", "Home", "Tab")
        way = {self.focus: []}
        reached = [self.focus]
        for here in reached:
            for key in keys:
                there = self.landing(here, key)
                if there and there not in way:
                    way[there] = way[here] + [(key, there)]
                    reached.append(there)
        check(card in way, f"card {card} cannot be reached from card {self.focus}")
        for key, there in way[card]:
            self.move(key, there)

    # -- turning --------------------------------------------------------------------------------

    def turn_first(self, card):
        """Turns the first card of a turn and returns its face."""
        self.go_to(card)
        (_, match), = self.orca.press("space", f"the face of card {card} turned first",
                                      news("a face alone", ANY_FACE + r"\."))
        face = match.group(1)
        check(self.known.get(card, face) == face,
              f"card {card}, told before as {self.known.get(card)}, was turned as {face}")
        self.known[card] = self.up[card] = face
        return face

    def turn_second(self, card, congratulation, then=""):
        """Turns the second card of a turn and returns the news it brings: the face, then
        ", pair found." (with the congratulation after the last pair, and what matches the
        regular expression then after it) or "."; a mismatch must be turned back by itself."""
        first = next(iter(self.up))
        face = self.up[first]
        remaining = len(self.in_play()) - 2
        self.go_to(card)
        since = self.orca.mark()
        self.session.key("space")
        # The answer names the second card's face. The first card's news said again is no answer:
        # a card of the same face would have made a pair.
        pair = re.escape(", pair found.") + ("" if remaining else
                                              " " + re.escape(congratulation) + then)
        (told, match), = self.orca.hear(
            f"the news of card {card} turned second, after card {first} ({face})",
            news(f"{face}, pair found{'' if remaining else ' and the congratulation'}; or "
                 f"another face alone", ANY_FACE + "(" + pair + r"|\.)",
                 accept=lambda m: (m.group(1) == face) == (m.group(2) != ".")),
            since=since)
        check(self.known.get(card, match.group(1)) == match.group(1),
              f"card {card}, told before as {self.known.get(card)}, was turned as {match.group(1)}")
        self.known[card] = match.group(1)
        if match.group(2) != ".":
            self.found.update((first, card))
            self.up = {}
            if remaining:
                # Both cards leave play, and the focus goes on to the next card still in play.
                following = next((c for c in self.in_play() if c > card), self.in_play()[0])
                self.hear_focus(following, f"the focus to move on to card {following} after "
                                f"the pair of cards {first} and {card}", since)
            return told.text[len(NOTIFICATION):]
        self.orca.hear(f"cards {first} and {card} to be turned back",
                       Said.exactly(NOTIFICATION + "No match. Cards turned back."), since=since)
        self.mismatches += 1
        self.up = {}
        return told.text[len(NOTIFICATION):]

    def win(self, congratulation, then=""):
        """Plays the game to its end, with at least one mismatch to hear turned back, and returns
        the news of the winning pair (the congratulation, then what matches the regular expression
        then, which must group nothing). A player who remembers every face heard needs at most one
        turn to see each card and one to pair it: more turns than cards means that what the game
        said and what it did part ways."""
        for _ in range(2 * CARDS):
            unfound = [c for c in self.known if c not in self.found]
            pair = next(((a, b) for a in unfound for b in unfound
                         if a < b and self.known[a] == self.known[b]), None)
            different = next(((a, b) for a in unfound for b in unfound
                              if self.known[a] != self.known[b]), None)
            unseen = [c for c in self.in_play() if c not in self.known]
            check(pair or unseen, f"every card in play was heard, and none pair: {self.known}")
            if not self.mismatches and self.found and different:
                # Luck has found every pair so far: two known, different faces make a mismatch.
                first, second = different
            elif pair:
                first, second = pair
            else:
                first, second = unseen[0], None
            face = self.turn_first(first)
            if second is None:
                second = next((c for c in unfound if self.known[c] == face), None) or \
                    next(iter(unseen[1:]), None)
                check(second, f"card {first} ({face}) was the last card in play")
            told = self.turn_second(second, congratulation, then)
            if not self.in_play():
                return told
        raise TestFailure(f"the game was not won in {2 * CARDS} turns; cards "
                          f"{sorted(self.found)} were found, the faces heard were {self.known}")


def check_faces_only_in_news(orca, player):
    """A face is spoken only in the game's news of a card turned up, or as the description of a
    card that the player has turned up: never for a card that lies face down."""
    for utterance in orca.utterances():
        check(not faces_in(utterance.text) or utterance.text.startswith(NOTIFICATION)
              or utterance.index in player.face_told,
              f"a face was spoken outside the game's news: {utterance!r}")
    check(ORCA_ERROR not in orca.log(), f"Orca logged content it could not speak: see "
          f"{orca.log_path} (--keep)")
