#!/usr/bin/python3
"""A window larger than the screen (QT_SCALE_FACTOR=3 on a 1280x1024 screen makes the main
window some 1590 px on each side): its frame starts at the screen's top-left corner, so the
title bar and the menu stay on the screen to be grabbed and used. Under a real X11 window
manager, or with none.

  desktop_oversized.py --wm openbox --program build/bin/pairlume
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check  # noqa: E402

LIMIT = 30  # seconds, for what comes within a second on an idle machine
SCALE = 3


def frame_extents(session, window):
    """(left, right, top, bottom) of the window manager's frame; zeros without one."""
    text = e2e_common.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env=session.env)
    values = [int(v) for v in re.findall(r"\d+", text.partition("=")[2])]
    return values if len(values) == 4 else [0, 0, 0, 0]


def main(*argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--wm", required=True,
                        choices=["none"] + sorted(e2e_common.Session.WINDOW_MANAGERS))
    parser.add_argument("--program", required=True)
    args = parser.parse_args(argv)

    manager = None if args.wm == "none" else args.wm
    with e2e_common.Session(screen="1280x1024x24", window_manager=manager) as session:
        scaled = {"QT_SCALE_FACTOR": str(SCALE)}
        with e2e_player.Program(session, [args.program], extra_env=scaled):
            window = int(session.find_window(e2e_player.MAIN_CAPTION, timeout=LIMIT))
            x, y, width, height = session.window_geometry(window)
            left, right, top, bottom = frame_extents(session, window)
            screen_w, screen_h = session.screen_size()
            frame = (x - left, y - top, width + left + right, height + top + bottom)
            print(f"{args.wm}: client {width}x{height} at ({x}, {y}); frame {frame[2]}x{frame[3]} "
                  f"at ({frame[0]}, {frame[1]}) on a {screen_w}x{screen_h} screen")
            check(width > screen_w and height > screen_h,
                  f"the window ({width}x{height}) is not larger than the screen: no test")
            # The frame's top-left corner is the screen's (within one scaled pixel): title bar
            # and menu are on the screen.
            check(0 <= frame[0] < SCALE and 0 <= frame[1] < SCALE,
                  f"the frame's top-left corner is at ({frame[0]}, {frame[1]}), not (0, 0)")


if __name__ == "__main__":
    e2e_common.run_script(main)
