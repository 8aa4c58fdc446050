"""A minute of random input on the sanitizer build: random clicks anywhere on the game's
windows (cards, New Game, the menu, Options and its controls), random keys and typed text, fast
enough to land in flashes, turn-backs and victory dances. AddressSanitizer and
UndefinedBehaviorSanitizer stop the program at the first fault; the test fails on any ending
other than the player's own Quit or Exit (after which the game is started again), and when the
program no longer answers.

The seed is printed first: PAIRLUME_SOAK_SEED=<seed> replays the same input.

Usage: soak_random_input.py <sanitizer-built program> <media folder> [seconds]
"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, TestFailure, check  # noqa: E402
import e2e_player as player  # noqa: E402

KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Left", "Right", "Up", "Down",
        "alt+f", "n", "p", "ctrl+a", "BackSpace", "Home", "End"]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer")
LIMIT = 60  # seconds, for a window to come up under a sanitizer on a busy machine


class Targets:
    """The program's shown windows and their rectangles, looked up afresh every few actions
    (each look-up costs several X tools' runs)."""

    REFRESH = 8

    def __init__(self, session):
        self.session = session
        self.rectangles = []
        self.age = self.REFRESH

    def pick(self, rng):
        if self.age >= self.REFRESH or not self.rectangles:
            self.age = 0
            self.rectangles = []
            for caption in (player.MAIN_CAPTION, "Options", "Pairlume"):
                for window in self.session.visible_windows(caption):
                    try:
                        self.rectangles.append(self.session.window_geometry(window))
                    except TestFailure:
                        pass  # gone meanwhile
        self.age += 1
        return rng.choice(self.rectangles) if self.rectangles else None


def act(session, targets, rng):
    """One random action: a click in one of the program's windows, a key, or typed text."""
    choice = rng.random()
    if choice < 0.65:
        rectangle = targets.pick(rng)
        if not rectangle:
            return "nothing shown"
        x, y, width, height = rectangle
        session.xdotool("mousemove", str(x + rng.randrange(max(width, 1))),
                        str(y + rng.randrange(max(height, 1))), "click", "1")
        return "click"
    if choice < 0.95:
        session.xdotool("key", rng.choice(KEYS))
        return "key"
    text = "".join(rng.choice("abcXYZ äé李<&>%") for _ in range(rng.randrange(1, 12)))
    session.xdotool("type", "--delay", "5", text)
    return "type"


def check_answers(session, media):
    """The game still plays: Options closed, a new deal from the menu, a card turned."""
    for options in session.visible_windows("Options"):
        session.focus(options)
        session.key("Escape")
    session.wait_window_gone("Options", timeout=LIMIT)
    board = player.Board(session, media, timeout=LIMIT)
    session.focus(board.window)
    session.key("alt+f", "n")
    board.wait_new_deal(timeout=LIMIT)
    board.turn(0, timeout=LIMIT)


def main(program, media, seconds="60"):
    seed = int(os.environ.get("PAIRLUME_SOAK_SEED", "0")) or random.SystemRandom().randrange(
        1, 2**31)
    print(f"seed {seed} (PAIRLUME_SOAK_SEED={seed} replays this input)", flush=True)
    rng = random.Random(seed)
    sanitizers = {
        "ASAN_OPTIONS": "detect_leaks=0:halt_on_error=1:abort_on_error=0",
        "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
        # The maker's link opens nothing.
        "BROWSER": "/bin/true",
    }
    counts = {}
    starts = 0
    with Session() as session:
        deadline = time.monotonic() + float(seconds)
        while time.monotonic() < deadline:
            starts += 1
            with player.Program(session, [program], extra_env=sanitizers,
                                name=f"program-{starts}") as game:
                session.find_window(player.MAIN_CAPTION, timeout=LIMIT)
                targets = Targets(session)
                while time.monotonic() < deadline and game.alive():
                    try:
                        what = act(session, targets, rng)
                    except TestFailure as failure:
                        what = "input refused"  # a window went away under the pointer
                        if game.alive() and "did not finish" in str(failure):
                            raise
                    counts[what] = counts.get(what, 0) + 1
                stderr = game.stderr()
                marks = [m for m in SANITIZER_MARKS if m in stderr]
                check(not marks, f"seed {seed}: the sanitizers reported {marks}:\n{stderr}")
                if not game.alive():
                    status = game.wait(10)
                    check(status == 0, f"seed {seed}: the program ended with status {status}:\n"
                          f"{stderr}")
                    session.wait_window_gone(player.MAIN_CAPTION, timeout=LIMIT)
                    continue
                check_answers(session, media)
    print(f"seed {seed}: {sum(counts.values())} actions {counts}, program started {starts} "
          f"time(s), no sanitizer report, no crash, no hang")


if __name__ == "__main__":
    e2e_common.run_script(main)
