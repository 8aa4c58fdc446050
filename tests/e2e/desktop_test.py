#!/usr/bin/python3
"""The two windows under a real X11 window manager (Openbox, Xfwm4 or KWin, as Debian's desktops
run them) on a private Xvfb: each window's frame centred on the screen, Options a window of its own
that the main window can cover and that Preferences... brings back to the front, no way to
maximise either window, Return on a focused card, and a long name wrapping in the message line.

  desktop_test.py --wm openbox --program build/bin/pairlume --media build/share/pairlume
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check, wait_for  # noqa: E402

OPTIONS = "Options"
LONG_NAME = "Bartholomew Quillsworth"
MESSAGE = (16, 400, 497, 41)  # the message line on the board: x, y, width, height
YELLOW_TEXT = (200, 200, 80)  # the message's yellow, at least this red and green, at most blue
CENTRING_LIMIT = 2  # pixels
LIMIT = 20  # seconds, for anything that comes within a second on an idle machine
# Window managers that map a window before they have framed and placed it.
SETTLES_AFTER_MAPPING = {"kwin"}


def window_list(session, prop):
    text = e2e_common.run(["xprop", "-root", prop], env=session.env)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)]


def window_property(session, window, prop):
    return e2e_common.run(["xprop", "-id", str(window), prop], env=session.env)


def frame_extents(session, window):
    """(left, right, top, bottom) of the frame the window manager put round the window."""
    text = window_property(session, window, "_NET_FRAME_EXTENTS")
    values = [int(v) for v in re.findall(r"\d+", text.partition("=")[2])]
    check(len(values) == 4, f"no frame extents on window {window}: {text.strip()}")
    return values


def check_centred(session, window, what, settles=False):
    """The frame's centre, title bar and borders included, is the screen's centre (the work area
    is the whole screen: no panel runs here)."""
    def offset():
        x, y, width, height = session.window_geometry(window)
        left, right, top, bottom = frame_extents(session, window)
        screen_w, screen_h = session.screen_size()
        return ((x - left) + (width + left + right) / 2 - screen_w / 2,
                (y - top) + (height + top + bottom) / 2 - screen_h / 2)

    if settles:
        # KWin shows the client before it has framed and placed it: read once it has.
        def placed():
            if "=" not in window_property(session, window, "_NET_FRAME_EXTENTS"):
                return None
            dx, dy = offset()
            return (dx, dy) if abs(dx) <= CENTRING_LIMIT and abs(dy) <= CENTRING_LIMIT else None

        try:
            wait_for(placed, f"{what} to be framed and placed", LIMIT)
        except e2e_common.TestFailure:
            pass  # the check below says where it stands
    dx, dy = offset()
    print(f"{what}: frame centre off the screen centre by ({dx:+.1f}, {dy:+.1f}) px")
    check(abs(dx) <= CENTRING_LIMIT and abs(dy) <= CENTRING_LIMIT,
          f"{what}'s frame is ({dx:+.1f}, {dy:+.1f}) px off the screen centre")


def check_no_maximise(session, window, what):
    actions = window_property(session, window, "_NET_WM_ALLOWED_ACTIONS")
    check("MAXIMIZE" not in actions, f"{what} may be maximised: {actions.strip()}")


def stacked_above(session, upper, lower):
    order = window_list(session, "_NET_CLIENT_LIST_STACKING")  # bottom first
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def active_window(session):
    found = window_list(session, "_NET_ACTIVE_WINDOW")
    return found[0] if found else None


def open_preferences(session, main):
    session.focus(main)
    session.key("alt+f")
    session.key("p")


def main(*argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--wm", required=True, choices=sorted(e2e_common.Session.WINDOW_MANAGERS))
    parser.add_argument("--program", required=True)
    parser.add_argument("--media", required=True)
    args = parser.parse_args(argv)

    settles = args.wm in SETTLES_AFTER_MAPPING
    with e2e_common.Session(window_manager=args.wm) as session:
        settings = os.path.join(session.env["XDG_CONFIG_HOME"], "Pairlume")
        os.makedirs(settings)
        with open(os.path.join(settings, "Pairlume.ini"), "w", encoding="utf-8") as f:
            f.write(f"[Settings]\nPlayerName={LONG_NAME}\n")
        with e2e_player.Program(session, [args.program]):
            main_window = int(session.find_window(e2e_player.MAIN_CAPTION))
            check_centred(session, main_window, "the main window", settles)
            check_no_maximise(session, main_window, "the main window")

            # The greeting with a long name wraps onto the message box's second line.
            board = e2e_player.Board(session, args.media, window=main_window)
            x, y, width, height = MESSAGE

            def second_line_ink():
                shot = board.screenshot()[y + height // 2:y + height, x:x + width]
                red, green, blue = shot[..., 0], shot[..., 1], shot[..., 2]
                return int(((red >= YELLOW_TEXT[0]) & (green >= YELLOW_TEXT[1])
                            & (blue <= YELLOW_TEXT[2])).sum())

            wait_for(second_line_ink, f"the greeting for {LONG_NAME!r} to wrap onto a second "
                     "line", LIMIT)

            # Return on the focused first card turns it.
            session.focus(main_window)
            session.key("Return")
            board.wait_shows([0], lambda p: p != 0, LIMIT, "Return to turn the focused card")

            # Options: centred, a window of its own, never kept above the main window.
            open_preferences(session, main_window)
            options = int(session.find_window(OPTIONS))
            check_centred(session, options, "Options", settles)
            check_no_maximise(session, options, "Options")
            transient = window_property(session, options, "WM_TRANSIENT_FOR")
            check("not found" in transient, f"Options is transient: {transient.strip()}")
            wait_for(lambda: stacked_above(session, options, main_window),
                     "Options to open above the main window", LIMIT)

            session.focus(main_window)
            wait_for(lambda: stacked_above(session, main_window, options),
                     "the activated main window to cover Options", LIMIT)

            # Preferences... again brings the open Options to the front, active.
            open_preferences(session, main_window)
            wait_for(lambda: stacked_above(session, options, main_window)
                     and active_window(session) == options,
                     "Preferences... to bring Options to the front", LIMIT)
            check(len(session.visible_windows(OPTIONS)) == 1, "a second Options window opened")


if __name__ == "__main__":
    e2e_common.run_script(main)
