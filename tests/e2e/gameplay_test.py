#!/usr/bin/python3
"""End-to-end test of the real program in a private X server (Xvfb, no window manager).

Plays whole games with real mouse clicks and key presses, tells the card faces apart by
comparing what the screen shows with the generated card pictures, and reads the window the way
a screen reader does (AT-SPI) in the same run. Two games in a row must be dealt differently, and
the maker's link in the options dialog must reach the desktop's opener (a recording xdg-open put
first on the program's PATH) with exactly the maker's address.

  gameplay_test.py --program build/bin/pairlume          the test (CTest runs this)
  gameplay_test.py --program build/bin/pairlume --screenshot docs/screenshot.png
                                                          a picture of a game in progress
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import TestFailure, check, wait_for  # noqa: E402

CAPTION = e2e_player.MAIN_CAPTION
CLIENT = (e2e_player.CLIENT_WIDTH, e2e_player.CLIENT_HEIGHT)  # the board below the menu bar
CARDS = e2e_player.CARD_COUNT
FACES = CARDS // 2
FACE_NAMES = ("Sun", "Leaf", "Drop", "Heart", "Star", "Moon")  # faces 1..6
BACK = 0
BOARD_POINT = (135, 71)  # between cards 1 and 2: shows the board's colour
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
GREETING = "Hello, Tav.  Try to find matching cards."
CONGRATULATION = "Great job, Tav  Have a nice day."
CLOCK = re.compile(r"Elapsed time: (\d+) seconds\.")

# Generous limits for conditions that come within a second on an idle machine.
SHOW_LIMIT = 10
TURN_BACK_LIMIT = 10
FLASH_LIMIT = 10
NEW_GAME_LIMIT = 20


def describe(face):
    return "face down" if face == BACK else FACE_NAMES[face - 1]


class Snapshot:
    """One screenshot of the board with the face recognised on each card."""

    def __init__(self, board, shot):
        self.shot = shot
        self.faces = []
        for card in range(CARDS):
            face, best, second = board.match_card(shot, card)
            if face is not None:
                board.best_seen = max(board.best_seen, best)
                board.second_seen = min(board.second_seen, second)
            self.faces.append(face)

    def board_colour(self):
        x, y = BOARD_POINT
        return tuple(int(v) for v in self.shot[y, x])

    def shown(self):
        """Cards by face as text, for failure messages."""
        return " ".join(f"{i + 1}:{'?' if f is None else describe(f)}"
                        for i, f in enumerate(self.faces))


class Board(e2e_player.Board):
    """The game window as the player sees it, with the program behind it and the board's
    colour."""

    def __init__(self, session, program, window, media):
        super().__init__(session, media, window)
        self.program = program
        x, y, width, height = session.window_geometry(window)
        self.outer = (x, y, width, height)
        self.menu_height = height - CLIENT[1]
        self.origin = (self.left, self.top)
        self.best_seen = 0.0  # worst distance of an accepted match
        self.second_seen = 255.0  # closest distance of the runner-up in an accepted match
        self.last = None
        self.colours_seen = set()  # the board's colours in every snapshot since the last click

    def alive(self):
        check(self.program.poll() is None,
              f"the program ended with status {self.program.returncode}:\n"
              f"{self.session.program_output()}")

    def snapshot(self):
        self.alive()
        self.last = Snapshot(self, self.screenshot())
        self.colours_seen.add(self.last.board_colour())
        return self.last

    def click_card(self, card):
        self.colours_seen = set()
        super().click_card(card)

    def board_colour(self):
        self.alive()
        return self.session.capture(self.origin[0] + BOARD_POINT[0],
                                    self.origin[1] + BOARD_POINT[1], 1, 1).pixel(0, 0)

    def wait(self, condition, what, timeout):
        """Polls screenshots until condition(snapshot) holds; returns that snapshot."""
        def probe():
            shot = self.snapshot()
            return shot if condition(shot) else None
        try:
            return wait_for(probe, what, timeout)
        except TestFailure as failure:
            raise TestFailure(f"{failure}; the cards show {self.last.shown()}") from None

    def save_failure_picture(self):
        path = os.path.abspath("gameplay-failure.png")
        try:
            self.session.capture(*self.outer).save_png(path)
            print(f"screenshot at the failure: {path}")
        except Exception as error:  # pylint: disable=broad-except
            print(f"no screenshot at the failure: {error}")


class ScreenReader:
    """The window as AT-SPI publishes it."""

    def __init__(self, board):
        self.a11y = e2e_common.Accessibility()
        app = self.a11y.application("Pairlume")
        self.app = app
        self.board = board
        nodes = self.a11y.descendants(app)
        frames = [n for n in nodes if self.a11y.role(n) == "frame"]
        check(len(frames) == 1 and frames[0].name == CAPTION,
              f"expected one frame named {CAPTION!r}, found {[f.name for f in frames]}")
        # Each card is told apart by where it stands on the screen, not by the name it reports.
        self.cards = [None] * CARDS
        self.labels = {}
        for node in nodes:
            role = self.a11y.role(node)
            if role not in ("push button", "label"):
                continue
            extents = node.queryComponent().getExtents(self.a11y.pyatspi.DESKTOP_COORDS)
            x, y = extents.x - board.origin[0], extents.y - board.origin[1]
            if role == "push button" and (extents.width, extents.height) == (110, 110):
                card = (x - 16) // 128 + 4 * ((y - 16) // 128)
                check((x - 16) % 128 == 0 and (y - 16) % 128 == 0 and 0 <= card < CARDS
                      and self.cards[card] is None, f"a card button stands at {x},{y}")
                self.cards[card] = node
            elif role == "label":
                self.labels[(x, y)] = node
        check(all(self.cards), "not every card position has a card button on the a11y bus")
        check((16, 400) in self.labels and (16, 448) in self.labels,
              f"status labels not found where expected: {sorted(self.labels)}")
        self.message_label = self.labels[(16, 400)]
        self.clock_label = self.labels[(16, 448)]

    def _fresh(self, node):
        self.a11y.clear_cache(node)
        return node

    def find_label(self, text):
        """A label of any of the program's windows whose text or accessible name tells text,
        or None."""
        self.a11y.clear_cache(self.app)
        for node in self.a11y.descendants(self.app):
            if self.a11y.role(node) == "label" and text in self.a11y.text(node) + node.name:
                return node
        return None

    def message(self):
        return self.a11y.text(self._fresh(self.message_label))

    def clock(self):
        return self.a11y.text(self._fresh(self.clock_label))

    def clock_seconds(self):
        text = self.clock()
        match = CLOCK.fullmatch(text)
        check(match, f"the clock line reads {text!r}")
        return int(match.group(1))

    def card(self, card):
        """(name, description, states) of a card."""
        node = self._fresh(self.cards[card])
        return node.name, node.description, self.a11y.states(node)

    def check_card(self, card, face, enabled):
        """The card tells its face only while it shows it, and is enabled as expected."""
        # A found card, disabled with its face up, reads as found.
        expected = describe(face) + (", found" if face != BACK and not enabled else "")
        name, description, states = self.card(card)
        check(name == f"Card {card + 1}, row {card // 4 + 1}, column {card % 4 + 1}",
              f"card {card + 1} is named {name!r}")
        check(description == expected,
              f"card {card + 1} shows {describe(face)} on screen but its description is "
              f"{description!r}")
        if face == BACK:
            check(not any(n.lower() in (name + " " + description).lower() for n in FACE_NAMES),
                  f"face-down card {card + 1} tells a face: {name!r} {description!r}")
        usable = "enabled" in states and "sensitive" in states
        check(usable == enabled, f"card {card + 1} is {'' if usable else 'not '}enabled on the "
              f"a11y bus, expected {'' if enabled else 'not '}enabled: {sorted(states)}")

    def focused(self, card):
        return "focused" in self.a11y.states(self._fresh(self.cards[card]))


class Play:
    """One run of the program: the checks in the order a player meets them."""

    def __init__(self, board, reader):
        self.board = board
        self.reader = reader  # None: the screen only
        self.first_input = None
        self.face = {}  # card -> face, as seen on the screen
        self.found = set()
        self.up = set()  # cards turned in the current turn, not yet seen turned back

    # -- what the screen must show at any time in play ------------------------------------------

    def expect_consistent(self, shot):
        for card in range(CARDS):
            if card in self.found:
                check(shot.faces[card] == self.face[card],
                      f"found card {card + 1} ({describe(self.face[card])}) does not stay face "
                      f"up; the cards show {shot.shown()}")
            elif card not in self.up:
                check(shot.faces[card] == BACK,
                      f"card {card + 1} was not turned but does not show the back; the cards "
                      f"show {shot.shown()}")

    def turn(self, card):
        """Clicks a face-down card and returns the face it shows."""
        self.up.add(card)
        self.board.click_card(card)
        shot = self.board.wait(lambda s: s.faces[card] not in (None, BACK),
                               f"card {card + 1} to show its face after a click", SHOW_LIMIT)
        if len(self.found) + len(self.up) < CARDS:
            # Not the last card of a game: after that one the dance may have begun to move the
            # back along the found cards before this screenshot was taken.
            self.expect_consistent(shot)
        face = shot.faces[card]
        check(self.face.get(card, face) == face,
              f"card {card + 1} showed {describe(self.face.get(card, face))} before and "
              f"{describe(face)} now")
        self.face[card] = face
        return face

    def wait_turned_back(self, cards):
        shot = self.board.wait(lambda s: all(s.faces[c] == BACK for c in cards),
                               f"cards {[c + 1 for c in cards]} to turn back after a mismatch",
                               TURN_BACK_LIMIT)
        self.up.difference_update(cards)
        self.expect_consistent(shot)
        for card in cards:
            self.check_card(card, BACK, True)

    def check_card(self, card, face, enabled):
        if self.reader:
            self.reader.check_card(card, face, enabled)

    def wait_flash(self):
        """The board showed yellow at some moment since the pair's second card was clicked."""
        board = self.board

        def yellow():
            board.colours_seen.add(board.board_colour())
            return YELLOW in board.colours_seen

        wait_for(yellow, "the board to flash yellow after a pair", FLASH_LIMIT, interval=0.01)

    def wait_flash_over(self):
        """Until the board stayed blue for more than two flash toggles."""
        blue_since = [None]

        def steady_blue():
            now = time.monotonic()
            if self.board.board_colour() != BLUE:
                blue_since[0] = None
            elif blue_since[0] is None:
                blue_since[0] = now
            return blue_since[0] is not None and now - blue_since[0] > 0.7

        wait_for(steady_blue, "the flash to end on blue", FLASH_LIMIT, interval=0.01)

    # -- the run --------------------------------------------------------------------------------

    def check_start(self):
        shot = self.board.snapshot()
        check(all(f == BACK for f in shot.faces), f"a new game shows {shot.shown()}")
        check(shot.board_colour() == BLUE, f"the board is {shot.board_colour()}, not blue")
        check(self.reader.message() == GREETING, f"the message reads {self.reader.message()!r}")
        check(self.reader.clock() == "", f"the clock line reads {self.reader.clock()!r}")
        for card in range(CARDS):
            self.reader.check_card(card, BACK, True)

    def keyboard(self):
        """Without the mouse: focus starts on card 1, Tab goes to card 2, Space turns it and
        Space again turns it back."""
        self.board.session.focus(self.board.window)
        wait_for(lambda: self.reader.focused(0), "card 1 to have the keyboard focus", 10)
        self.board.session.key("Tab")
        wait_for(lambda: self.reader.focused(1) and not self.reader.focused(0),
                 "Tab to move the focus to card 2", 10)
        self.up.add(1)
        self.first_input = time.monotonic()
        self.board.session.key("space")
        shot = self.board.wait(lambda s: s.faces[1] not in (None, BACK),
                               "Space to turn card 2", SHOW_LIMIT)
        self.expect_consistent(shot)
        self.face[1] = shot.faces[1]
        self.reader.check_card(1, self.face[1], True)
        self.board.session.key("space")
        self.wait_turned_back([1])

    def pair_found(self, first, second, check_flash_over):
        self.up.difference_update((first, second))
        self.found.update((first, second))
        self.wait_flash()
        if len(self.found) < CARDS:  # after the last pair the dance moves the back along
            self.expect_consistent(self.board.snapshot())
        for card in (first, second):
            self.check_card(card, self.face[card], False)
        if check_flash_over:
            self.wait_flash_over()
            self.expect_consistent(self.board.snapshot())

    def play(self, pairs_wanted, after_first_pair=None):
        """Finds pairs: turns unknown cards, remembers their faces, then turns known pairs."""
        pairs = len(self.found) // 2
        while pairs < pairs_wanted:
            unknown = [c for c in range(CARDS) if c not in self.face]
            known = [c for c in self.face if c not in self.found]
            pair = next(((a, b) for a in known for b in known
                         if a < b and self.face[a] == self.face[b]), None)
            first = pair[0] if pair else unknown[0]
            face = self.turn(first)
            self.check_card(first, face, True)
            partner = next((c for c in self.face if c not in self.found and c != first
                            and self.face[c] == face), None)
            second = partner if partner is not None else next(
                c for c in range(CARDS) if c not in self.face)
            if pairs == FACES - 1:
                # The last two cards: the second one wins the game.
                self.win(first, second)
                pairs += 1
                continue
            second_face = self.turn(second)
            if second_face == face:
                pairs += 1
                self.pair_found(first, second, check_flash_over=pairs == 1)
                if pairs == 1 and after_first_pair:
                    after_first_pair()
            elif self.reader:
                # The second card may already be turning back; it may say so, nothing else.
                name, description, _ = self.reader.card(second)
                check(description in (describe(second_face), "face down"),
                      f"card {second + 1} shows {describe(second_face)} but its description "
                      f"is {description!r} ({name!r})")
                self.wait_turned_back([first, second])
            else:
                self.wait_turned_back([first, second])

    def win(self, first, second):
        """Clicks the last card and, from that click until the next deal comes up, samples what
        the victory shows: the card's face, the yellow flash, the congratulation, a screenshot of
        the dance and the clock, which must not move. Each is looked for in every sample, so a
        busy machine that samples seldom still sees the 2.5 s of the dance."""
        face = self.face[first]
        self.face[second] = face  # the last two cards are the last pair
        self.up.add(second)
        clicked_at = time.monotonic()
        self.board.click_card(second)
        seen = {"face": False, "yellow": False, "congratulation": False}
        dance = []  # the card showing the back in each dance screenshot
        clocks = set()  # what the clock line read while the congratulation showed
        samples = [0]

        def sample(shot):
            samples[0] += 1
            if shot.faces[second] == face:
                seen["face"] = True
            if shot.board_colour() == YELLOW:
                seen["yellow"] = True
            backs = [c for c, f in enumerate(shot.faces) if f == BACK]
            if len(backs) == 1 and all(f in (BACK, self.face[c])
                                       for c, f in enumerate(shot.faces)):
                # Before the click shows its face, the won card itself is the one back.
                if seen["face"] or backs[0] != second:
                    dance.append(backs[0])
            if self.reader and self.reader.message() == CONGRATULATION:
                seen["congratulation"] = True
                # The victory stops the clock as it writes the congratulation, and the next
                # deal clears both: a clock read between two readings of the congratulation
                # is a reading of the stopped clock.
                clock = self.reader.clock()
                if self.reader.message() == CONGRATULATION:
                    clocks.add(clock)
            # The next deal: twelve backs once the won card has been seen, or the dance.
            return len(backs) == CARDS and (seen["face"] or dance)

        self.board.wait(sample, "the next deal after the victory", NEW_GAME_LIMIT)
        print(f"victory sampled {samples[0]} times in {time.monotonic() - clicked_at:.1f} s "
              f"from the last click; the dance seen with the back on cards "
              f"{sorted({c + 1 for c in dance})}; the clock read {sorted(clocks)}")
        check(seen["face"], f"card {second + 1} never showed {describe(face)} after the last "
              "click")
        check(seen["yellow"], "the board never flashed yellow after the last pair")
        check(dance, "no screenshot showed the victory dance (one card with its back, all "
              "others with their faces)")
        if self.reader:
            check(seen["congratulation"], f"the message never read {CONGRATULATION!r}")
            check(clocks, "the clock was never read while the congratulation showed")
            check(len(clocks) == 1, f"the clock went on after the victory: it read "
                  f"{sorted(clocks)}")
            stopped = CLOCK.fullmatch(next(iter(clocks)))
            check(stopped, f"the clock line read {next(iter(clocks))!r} after the victory")
            played = clicked_at - self.first_input
            check(int(stopped.group(1)) <= played + 1,
                  f"the clock stopped at {stopped.group(1)} s after {played:.1f} s of play")
        self.found.update((first, second))
        self.up.clear()

    def new_game_after_victory(self):
        """The game that the victory dealt by itself: twelve backs, the greeting, the caption."""
        faces = sorted(self.face.values())
        check(faces == sorted(list(range(1, 7)) * 2), f"the deal was not six pairs: {faces}")
        wait_for(lambda: self.reader.message() == GREETING,
                 "the greeting of the new game", 10)
        check(self.board.session.window_name(self.board.window) == CAPTION,
              "the caption of the new game is wrong")
        dealt = [self.face[card] for card in range(CARDS)]
        self.face.clear()
        self.found.clear()
        self.up.clear()
        self.check_start()
        return dealt

    def all_cards_clickable(self):
        """Every card of the new game turns on a click, and back on a second click."""
        for card in range(CARDS):
            self.turn(card)
            self.board.click_card(card)
            self.wait_turned_back([card])
        faces = sorted(self.face.values())
        check(faces == sorted(list(range(1, 7)) * 2), f"the new deal is not six pairs: {faces}")


def check_geometry(session, board):
    screen_width, screen_height = session.screen_size()
    x, y, width, height = board.outer
    error_x = x - (screen_width - width) / 2
    error_y = y - (screen_height - height) / 2
    print(f"window {width}x{height}+{x}+{y} on {screen_width}x{screen_height}; menu bar "
          f"{board.menu_height} px; client origin {board.origin}; centring error "
          f"({error_x:+.1f}, {error_y:+.1f})")
    check(width == CLIENT[0], f"the window is {width} px wide, expected {CLIENT[0]}")
    check(10 <= board.menu_height <= 60, f"the window is {height} px high: no menu bar above "
          f"a {CLIENT[1]} px board?")
    check(abs(error_x) <= 2 and abs(error_y) <= 2,
          f"the window is not centred: off by ({error_x:+.1f}, {error_y:+.1f})")


def start(session, program, extra_env=None):
    process = session.start_program([program], extra_env)
    window = session.find_window(CAPTION)
    return process, window


def recording_opener(session):
    """A folder to put first on the program's PATH, holding an xdg-open that only records what
    it is asked to open; and the file it records to: one line per call, its arguments separated
    by NUL bytes."""
    folder = os.path.join(session.dir, "opener")
    os.mkdir(folder)
    record = os.path.join(folder, "opened")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w", encoding="utf-8") as f:
        f.write("#!/bin/sh\n"
                "# Stands in for the desktop's opener: records what it was asked to open.\n"
                f"printf '%s\\0' \"$@\" >> '{record}'\n"
                f"printf '\\n' >> '{record}'\n")
    os.chmod(script, 0o755)
    return folder, record


def opener_calls(record):
    try:
        with open(record, "rb") as f:
            lines = f.read().split(b"\n")
    except FileNotFoundError:
        return []
    return [line.split(b"\0")[:-1] for line in lines[:-1]]


def check_maker_link(session, reader, record, maker_url):
    """File > Preferences..., a click on "Quillop Software": the desktop's opener is asked to
    open the maker's address, once and nothing else. Esc closes the dialog again."""
    session.focus(reader.board.window)
    session.key("alt+f", "p")
    dialog = session.find_window("Options")
    link = wait_for(lambda: reader.find_label("Quillop Software"),
                    "the label \"Quillop Software\" on the accessibility bus", 10)
    extents = link.queryComponent().getExtents(reader.a11y.pyatspi.DESKTOP_COORDS)
    # The text stands at the label's right end.
    session.click(extents.x + extents.width - 20, extents.y + extents.height // 2)
    calls = wait_for(lambda: opener_calls(record), "the desktop's opener to be called", 10)
    session.focus(dialog)
    session.key("Escape")
    session.wait_window_gone("Options", timeout=10)
    reader.board.alive()
    calls = opener_calls(record)
    check(calls == [[maker_url.encode()]],
          f"the opener was called with {calls}, expected only {maker_url!r}")
    print(f"the link opened {maker_url} through xdg-open")


def run_test(args):
    began = time.monotonic()
    with e2e_common.Session(accessibility=True, keep_dir=args.keep) as session:
        opener, opener_record = recording_opener(session)
        process, window = start(session, args.program,
                                {"PATH": opener + os.pathsep + session.env["PATH"]})
        board = Board(session, process, window, args.media)
        try:
            check_geometry(session, board)
            reader = ScreenReader(board)
            play = Play(board, reader)
            play.check_start()

            play.keyboard()

            def clock_check():
                # The clock runs from the first card turned (by the keyboard above).
                wait_for(lambda: CLOCK.fullmatch(reader.clock()), "the clock line", 10)
                seconds = wait_for(lambda: reader.clock_seconds() >= 1 and
                                   reader.clock_seconds(), "the clock to reach 1 second", 10)
                played = time.monotonic() - play.first_input
                check(seconds <= played + 1,
                      f"the clock reads {seconds} s after {played:.1f} s of play")

            play.play(6, after_first_pair=clock_check)
            print(f"game won and dealt anew in {time.monotonic() - play.first_input:.1f} s")
            first_deal = play.new_game_after_victory()
            play.all_cards_clickable()
            second_deal = [play.face[card] for card in range(CARDS)]
            print(f"first deal {first_deal}, the next {second_deal}")
            check(second_deal != first_deal, "the next game dealt the cards exactly as before")
            check_maker_link(session, reader, opener_record, args.maker_url)
            check(not [line for line in session.program_output().splitlines()
                       if line.startswith("pairlume:")],
                  f"the program reported an error:\n{session.program_output()}")
        except TestFailure:
            board.save_failure_picture()
            print("program output:\n" + session.program_output())
            raise
        print(f"faces recognised: accepted matches within {board.best_seen:.1f}, runner-up "
              f"never closer than {board.second_seen:.1f} (limit {e2e_player.MATCH_LIMIT}, "
              f"gap {e2e_player.MATCH_GAP})")
    print(f"e2e gameplay passed in {time.monotonic() - began:.1f} s")


def make_screenshot(args):
    """A game in progress: two pairs found, the clock running."""
    with e2e_common.Session(accessibility=False) as session:
        process, window = start(session, args.program)
        board = Board(session, process, window, args.media)
        play = Play(board, reader=None)
        play.play(2)
        session.move_pointer(0, 0)
        play.wait_flash_over()
        session.capture(*board.outer).save_png(args.screenshot)
        print(f"wrote {args.screenshot}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the built pairlume program")
    parser.add_argument("--media", help="its card pictures (default: <program>/../share/pairlume)")
    parser.add_argument("--maker-url", default="https://quillop.example/pairlume",
                        help="the maker's address the program was built with")
    parser.add_argument("--screenshot", metavar="PNG",
                        help="only write a picture of a game in progress to this file")
    parser.add_argument("--keep", action="store_true",
                        help="keep the session folder (logs, settings) for a look afterwards")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    if not args.media:
        args.media = os.path.join(os.path.dirname(args.program), "..", "share", "pairlume")
    try:
        if args.screenshot:
            make_screenshot(args)
        else:
            run_test(args)
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
