#!/usr/bin/python3
"""A window manager killed without cleaning up leaves its _NET_SUPPORTED list on the root
window, _NET_REQUEST_FRAME_EXTENTS included, and no window manager to answer. The program must
see that no window manager is alive and map its window without asking for frame extents (each
unanswered request cost every window half a second).

The test takes the window manager's place on the root window (SubstructureRedirect), so it sees
every request sent there, and the window's MapRequest shows the program got past placing it.

  desktop_stale_wm.py --program build/bin/pairlume
"""

import argparse
import ctypes
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check, wait_for  # noqa: E402

LIMIT = 60  # seconds
CLIENT_MESSAGE, MAP_REQUEST = 33, 20
SUBSTRUCTURE_REDIRECT, SUBSTRUCTURE_NOTIFY = 1 << 20, 1 << 19


def main(*argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args(argv)

    with e2e_common.Session() as session:
        # Openbox takes the screen and is killed outright, as by the out-of-memory killer.
        openbox = session.start_background("openbox", ["openbox", "--sm-disable"])
        wait_for(lambda: "window id #" in e2e_common.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=session.env),
            "Openbox to manage the screen", LIMIT, interval=0.05)
        openbox.kill()
        openbox.wait(timeout=30)
        supported = e2e_common.run(["xprop", "-root", "_NET_SUPPORTED"], env=session.env)
        check("_NET_REQUEST_FRAME_EXTENTS" in supported,
              f"no stale _NET_SUPPORTED left behind: {supported.strip()}")

        x = e2e_common.xlib()
        display = x.XOpenDisplay(session.display.encode())
        check(display, "cannot open the display")
        try:
            request = x.XInternAtom(display, b"_NET_REQUEST_FRAME_EXTENTS", 0)
            x.XSelectInput(display, x.XDefaultRootWindow(display),
                           SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY)
            x.XSync(display, 0)
            event = (ctypes.c_long * 24)()
            asked = False
            with e2e_player.Program(session, [args.program]) as game:
                deadline = time.monotonic() + LIMIT
                while True:
                    check(time.monotonic() < deadline,
                          f"the program never asked to map a window; stderr:\n{game.stderr()}")
                    if not x.XPending(display):
                        time.sleep(0.01)
                        continue
                    x.XNextEvent(display, event)
                    kind = event[0] & 0xFFFFFFFF
                    if kind == CLIENT_MESSAGE and event[5] == request:
                        asked = True
                    elif kind == MAP_REQUEST:
                        break
            print(f"frame extents asked of the dead window manager: {asked}")
            check(not asked, "the program asked a dead window manager for frame extents")
        finally:
            x.XCloseDisplay(display)


if __name__ == "__main__":
    e2e_common.run_script(main)
