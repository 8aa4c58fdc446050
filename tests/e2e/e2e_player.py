"""Plays Pairlume as a person does: looks at the screen, clicks cards, remembers the faces it has
seen. Faces are recognised by comparing what each card shows with the game's own picture files,
never by asking the program.

Built on the shared end-to-end session (e2e_common.Session) for the X server, the screenshots and
the input. numpy does the picture arithmetic.
"""

import os
import signal
import subprocess
import time

import numpy

import e2e_common
from e2e_common import TestFailure, check, wait_for

CLIENT_WIDTH, CLIENT_HEIGHT = 529, 501  # the board below the menu bar
CARD_COUNT = 12
PICTURE = 100  # the picture drawn centred on each 110x110 card button
CENTRE = 80  # the part of a picture compared: its corners may be see-through
# A screenshot counts as a card's picture when it is this close (mean absolute difference per
# channel, 0..255) and clearly closer than to any other picture.
MATCH_LIMIT = 30.0
MATCH_GAP = 10.0

MAIN_CAPTION = "Welcome to Pairlume!"


def card_origin(card):
    """The top-left of card's 110x110 button, relative to the board."""
    return 16 + 128 * (card % 4), 16 + 128 * (card // 4)


def load_picture(path, background):
    """A picture file as the game shows it: scaled to 100x100 over the given colour, as numpy."""
    done = subprocess.run(
        ["convert", path, "-background", background, "-alpha", "remove", "-alpha", "off",
         "-filter", "Triangle", "-resize", f"{PICTURE}x{PICTURE}!", "-depth", "8", "rgb:-"],
        capture_output=True, check=True, timeout=30)
    return numpy.frombuffer(done.stdout, dtype=numpy.uint8).reshape(PICTURE, PICTURE, 3)


def centre(picture):
    margin = (PICTURE - CENTRE) // 2
    return picture[margin:margin + CENTRE, margin:margin + CENTRE].astype(numpy.int16)


class Board:
    """The main window of a running game: where it is, what each card shows, clicks on cards."""

    def __init__(self, session, media, window=None, timeout=60):
        self.session = session
        self.window = window or session.find_window(MAIN_CAPTION, timeout=timeout)
        x, y, width, height = session.window_geometry(self.window)
        check(width == CLIENT_WIDTH and height >= CLIENT_HEIGHT,
              f"unexpected main window size {width}x{height}")
        # No window manager: the window's rectangle is its menu bar and board, nothing else.
        self.left, self.top = x, y + height - CLIENT_HEIGHT
        # Picture 0 is the card back, 1..6 the faces.
        files = ["CardBack.b"] + [f"Card{face}.b" for face in range(1, 7)]
        self.pictures = [centre(load_picture(os.path.join(media, name), "#808080"))
                         for name in files]

    def screenshot(self):
        image = self.session.capture(self.left, self.top, CLIENT_WIDTH, CLIENT_HEIGHT)
        return numpy.frombuffer(image.rgb, dtype=numpy.uint8).reshape(CLIENT_HEIGHT,
                                                                      CLIENT_WIDTH, 3)

    def read_card(self, shot, card):
        """The picture (0 back, 1..6 face) card shows in the screenshot, or None while it shows
        none of them clearly."""
        return self.match_card(shot, card)[0]

    def match_card(self, shot, card):
        """(picture or None, distance to the closest picture, distance to the next closest), as
        read_card decides it. Allows the picture a pixel off centre."""
        bx, by = card_origin(card)
        margin = (PICTURE - CENTRE) // 2
        best = []
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                x = bx + 5 + margin + dx
                y = by + 5 + margin + dy
                region = shot[y:y + CENTRE, x:x + CENTRE].astype(numpy.int16)
                best.append([float(numpy.abs(region - p).mean()) for p in self.pictures])
        distances = numpy.min(numpy.array(best), axis=0)
        order = numpy.argsort(distances)
        first, second = float(distances[order[0]]), float(distances[order[1]])
        if first <= MATCH_LIMIT and second - first >= MATCH_GAP:
            return int(order[0]), first, second
        return None, first, second

    def read_all(self):
        shot = self.screenshot()
        return [self.read_card(shot, card) for card in range(CARD_COUNT)]

    def wait_shows(self, cards, wanted, timeout=20, what=None):
        """Waits until every card in cards shows a picture that wanted(picture) accepts; returns
        the pictures."""
        def probe():
            shot = self.screenshot()
            seen = [self.read_card(shot, card) for card in cards]
            return seen if all(p is not None and wanted(p) for p in seen) else None

        return wait_for(probe, what or f"cards {cards} to change", timeout)

    def click_card(self, card):
        bx, by = card_origin(card)
        self.session.click(self.left + bx + 55, self.top + by + 55)

    def turn(self, card, timeout=20):
        """Clicks a face-down card and returns the face it turns up."""
        self.click_card(card)
        return self.wait_shows([card], lambda p: p != 0, timeout,
                               f"card {card + 1} to show its face")[0]

    def wait_new_deal(self, timeout=30):
        """Waits until all twelve cards lie face down, as a fresh deal shows them."""
        self.wait_shows(list(range(CARD_COUNT)), lambda p: p == 0, timeout,
                        "a fresh deal of twelve face-down cards")


# Places in the Options dialog, from its client area's top-left corner.
OTHER_OPTION = (48, 80)
NAME_BOX = (128, 108)
APPLY = (356, 285)


def apply_name_in_options(session, board, name, timeout=10):
    """Opens Options from the File menu, chooses Other, types the name into its box and presses
    Apply, as a player does with the mouse and keyboard."""
    session.focus(board.window)
    session.key("alt+f", "p")
    dialog = session.find_window("Options", timeout=timeout)
    left, top, _, _ = session.window_geometry(dialog)
    session.click(left + OTHER_OPTION[0], top + OTHER_OPTION[1])
    session.click(left + NAME_BOX[0], top + NAME_BOX[1])
    # The keys must reach the dialog, even while the program is still busy showing it.
    session.focus(dialog)
    session.key("ctrl+a", "BackSpace")
    session.xdotool("type", "--delay", "20", name)
    session.click(left + APPLY[0], top + APPLY[1])
    return dialog


def play_game(board, on_pair=None, before_second=None, on_turned_back=None, pairs=6, slips=0,
              turns=None):
    """Plays until pairs pairs are found, remembering every face seen; returns the number of
    mismatches. With slips, that many times a new first card whose partner is unknown is followed
    by a card already seen (a mismatch memory could have avoided) instead of a new one. turns, a
    list, is given each turn as played: (first card, its face, second card, its face, slip),
    cards counted from 1.
    Callbacks, for tests that pace or time what the game plays:
    on_pair(face, clicked_at) for each pair found, with the moment its second card was clicked;
    before_second() before the second card of each turn is clicked;
    on_turned_back(seen_at, clicked_at) when two different cards have turned back, with the
    moment the second of them was clicked."""
    known = {}  # card -> face, for cards seen and not yet paired
    paired = set()
    mismatches = 0
    slipped = 0

    def unseen():
        return [c for c in range(CARD_COUNT) if c not in paired and c not in known]

    while len(paired) < 2 * pairs:
        twins = _known_pair(known)
        if twins:
            first, second = twins
        else:
            check(unseen(), "no card left to try, yet the game is not over")
            first = unseen()[0]
        face = board.turn(first)
        check(known.get(first, face) == face,
              f"card {first + 1} showed {face}, seen before as {known.get(first)}")
        known[first] = face
        slip = False
        if not twins:
            partner = next((c for c, f in known.items() if f == face and c != first), None)
            second = partner if partner is not None else unseen()[0]
            seen = [c for c in known if c != first]
            if partner is None and slipped < slips and seen:
                second = seen[0]
                slipped += 1
                slip = True
        if before_second:
            before_second()
        clicked_at = time.monotonic()
        second_face = board.turn(second)
        check(known.get(second, second_face) == second_face,
              f"card {second + 1} showed {second_face}, seen before as {known.get(second)}")
        known[second] = second_face
        if turns is not None:
            turns.append((first + 1, face, second + 1, second_face, slip))
        if second_face == face:
            paired.update((first, second))
            del known[first], known[second]
            if on_pair:
                on_pair(face, clicked_at)
        else:
            mismatches += 1
            # The two stay on show for a moment, then turn back by themselves.
            board.wait_shows([first, second], lambda p: p == 0, 20,
                             f"cards {first + 1} and {second + 1} to turn back")
            if on_turned_back:
                on_turned_back(time.monotonic(), clicked_at)
    return mismatches


def _known_pair(known):
    by_face = {}
    for card, face in known.items():
        if face in by_face:
            return by_face[face], card
        by_face[face] = card
    return None


class Program:
    """The program under test, started in a session with its standard error kept apart; use as
    a context manager so that it never outlives the test."""

    def __init__(self, session, args, extra_env=None, name="program"):
        env = dict(session.env)
        env.update(extra_env or {})
        self.stderr_path = os.path.join(session.dir, name + ".stderr")
        self.stdout_path = os.path.join(session.dir, name + ".stdout")
        self.process = subprocess.Popen(
            args, env=env, stdin=subprocess.DEVNULL, stdout=open(self.stdout_path, "wb"),
            stderr=open(self.stderr_path, "wb"), start_new_session=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def alive(self):
        return self.process.poll() is None

    def wait(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"the program did not end within {timeout} s") from None

    def stop(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(timeout=10)


# Ways a media file gets damaged on a real disk or by a broken download.
def damage_missing(path):
    os.remove(path)


def damage_empty(path):
    open(path, "wb").close()


def damage_truncated(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:len(data) // 2])


def media_tree(program, media, root):
    """Copies the program and its media into a fresh prefix under root (bin/, share/pairlume/),
    where they can be damaged without touching the build; returns (program, media) there."""
    bin_dir = os.path.join(root, "bin")
    share = os.path.join(root, "share", "pairlume")
    os.makedirs(bin_dir)
    os.makedirs(os.path.dirname(share))
    subprocess.run(["cp", "-p", program, bin_dir], check=True)
    subprocess.run(["cp", "-rp", media, share], check=True)
    return os.path.join(bin_dir, os.path.basename(program)), share


__all__ = ["Board", "Program", "play_game", "media_tree", "damage_missing", "damage_empty",
           "damage_truncated", "MAIN_CAPTION", "TestFailure",
           "check", "wait_for", "e2e_common"]
