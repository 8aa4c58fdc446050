#!/usr/bin/python3
"""The main window on the second screen of a two-screen X display (DISPLAY=:N.1), managed by an
Openbox of its own: the window is made on screen 1, its frame is centred there, and its frame
extents are asked of screen 1's window manager, never of screen 0's. Screen 0 has no window
manager (a window that looked there found none and was placed as if it had no frame), or one of
its own (--screen0-wm openbox), which is not the one that frames the window.

The test watches both root windows (SubstructureNotify) to see where the request goes.

  desktop_two_screens.py --screen0-wm none --program build/bin/pairlume
"""

import argparse
import ctypes
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_test  # noqa: E402  pylint: disable=wrong-import-position
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check, wait_for  # noqa: E402

SCREENS = ["1280x1024x24", "1024x768x24"]
LIMIT = 30  # seconds
CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19


class RootWatcher:
    """A connection of its own to the display that records the client messages sent to one
    screen's root window: (window, message type) pairs."""

    def __init__(self, xlib, display_name, screen):
        self._x = xlib
        self._display = xlib.XOpenDisplay(display_name.encode())
        check(self._display, f"cannot open the display {display_name}")
        self.root = xlib.XRootWindow(self._display, screen)
        xlib.XSelectInput(self._display, self.root, SUBSTRUCTURE_NOTIFY)
        xlib.XSync(self._display, 0)
        self.messages = []

    def atom(self, name):
        return self._x.XInternAtom(self._display, name.encode(), 0)

    def read(self):
        """Takes every event that has arrived so far."""
        self._x.XSync(self._display, 0)
        event = (ctypes.c_long * 24)()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, event)
            if event[0] & 0xFFFFFFFF == CLIENT_MESSAGE:
                self.messages.append((event[4] & 0xFFFFFFFF, event[5] & 0xFFFFFFFF))
        return self.messages

    def root_of(self, window):
        root = ctypes.c_ulong()
        child = ctypes.c_int()
        unsigned = ctypes.c_uint()
        ok = self._x.XGetGeometry(self._display, window, ctypes.byref(root), ctypes.byref(child),
                                  ctypes.byref(child), ctypes.byref(unsigned),
                                  ctypes.byref(unsigned), ctypes.byref(unsigned),
                                  ctypes.byref(unsigned))
        check(ok, f"no geometry for window {window}")
        return root.value

    def close(self):
        self._x.XCloseDisplay(self._display)


def main(*argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screen0-wm", choices=["none", "openbox"], required=True)
    args = parser.parse_args(argv)

    with e2e_common.Session(screen=SCREENS, default_screen=1,
                            window_manager="openbox") as session:
        if args.screen0_wm == "openbox":
            first = session.display + ".0"
            session.start_background("openbox-screen0", ["openbox", "--sm-disable"],
                                     extra_env={"DISPLAY": first})
            wait_for(lambda: "window id #" in e2e_common.run(
                ["xprop", "-display", first, "-root", "_NET_SUPPORTING_WM_CHECK"],
                env=session.env), "Openbox to manage screen 0", LIMIT, interval=0.05)
        width, height = session.screen_size()
        check((width, height) == (1024, 768), f"DISPLAY is not screen 1: {width}x{height}")

        x = e2e_common.xlib()
        watchers = [RootWatcher(x, session.display, screen) for screen in range(len(SCREENS))]
        try:
            request = watchers[0].atom("_NET_REQUEST_FRAME_EXTENTS")
            with e2e_player.Program(session, [args.program]):
                window = int(session.find_window(e2e_player.MAIN_CAPTION))
                check(watchers[0].root_of(window) == watchers[1].root,
                      "the window was not made on screen 1")
                desktop_test.check_centred(session, window, "the main window")
                asked = [[w for w, kind in watcher.read() if kind == request]
                         for watcher in watchers]
            print(f"frame extents asked on screen 0 for {asked[0]}, on screen 1 for {asked[1]}")
            check(window not in asked[0], "the frame extents were asked of screen 0's root")
            check(window in asked[1], "the frame extents were not asked of screen 1's root")
        finally:
            for watcher in watchers:
                watcher.close()


if __name__ == "__main__":
    e2e_common.run_script(main)
