#!/usr/bin/python3
"""The program on a Wayland compositor (weston, headless, software rendering):

- with only a Wayland display it runs natively: a screenshot (weston-screenshooter) shows the
  window with twelve card backs on blue;
- with an X server as well, as on a Wayland session with XWayland, it runs through X11 and says
  nothing about Qt platform plugins.

  wayland_test.py --program build/bin/pairlume --media build/share/pairlume
"""

import argparse
import glob
import os
import subprocess
import sys

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common  # noqa: E402  pylint: disable=wrong-import-position
import e2e_player  # noqa: E402  pylint: disable=wrong-import-position
from e2e_common import check, wait_for  # noqa: E402

SOCKET = "pairlume-wayland"
WIDTH, HEIGHT = 1280, 1024
BLUE = (0, 0, 255)
LIMIT = 30  # seconds, for what comes within a few seconds on an idle machine


def screenshot(session):
    """The compositor's whole output, as a numpy array of rows of RGB pixels."""
    shots = os.path.join(session.dir, "shots")
    os.makedirs(shots, exist_ok=True)
    for old in glob.glob(os.path.join(shots, "*.png")):
        os.remove(old)
    env = dict(session.env, WAYLAND_DISPLAY=SOCKET)
    subprocess.run(["weston-screenshooter"], env=env, cwd=shots, capture_output=True,
                   timeout=30, check=True)
    taken = glob.glob(os.path.join(shots, "*.png"))
    check(len(taken) == 1, f"weston-screenshooter wrote {taken}")
    done = subprocess.run(["convert", taken[0], "-depth", "8", "rgb:-"], capture_output=True,
                          check=True, timeout=30)
    return numpy.frombuffer(done.stdout, dtype=numpy.uint8).reshape(HEIGHT, WIDTH, 3)


def twelve_backs_on_blue(shot, back):
    """True when the screen holds the game's board, blue, with a card back on every card."""
    blue = numpy.all(shot == BLUE, axis=2)
    rows = numpy.flatnonzero(blue.any(axis=1))
    columns = numpy.flatnonzero(blue.any(axis=0))
    if rows.size == 0:
        return False
    # The board's top-left corner is blue; the cards stand at fixed places on it.
    top, left = rows[0], columns[0]
    if (rows[-1] - top + 1, columns[-1] - left + 1) != (e2e_player.CLIENT_HEIGHT,
                                                        e2e_player.CLIENT_WIDTH):
        return False
    margin = (e2e_player.PICTURE - e2e_player.CENTRE) // 2
    for card in range(e2e_player.CARD_COUNT):
        bx, by = e2e_player.card_origin(card)
        x, y = left + bx + 5 + margin, top + by + 5 + margin
        region = shot[y:y + e2e_player.CENTRE, x:x + e2e_player.CENTRE].astype(numpy.int16)
        if float(numpy.abs(region - back).mean()) > e2e_player.MATCH_LIMIT:
            return False
    return True


def main(*argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--media", required=True)
    args = parser.parse_args(argv)
    program = os.path.abspath(args.program)
    back = e2e_player.centre(e2e_player.load_picture(os.path.join(args.media, "CardBack.b"),
                                                     "#808080"))

    with e2e_common.Session() as session:
        weston = session.start_background(
            "weston", ["weston", "--backend=headless-backend.so", "--use-pixman",
                       f"--socket={SOCKET}", f"--width={WIDTH}", f"--height={HEIGHT}",
                       "--idle-time=0", "--debug"])
        socket = os.path.join(session.env["XDG_RUNTIME_DIR"], SOCKET)

        def weston_ready():
            check(weston.poll() is None, "weston ended: " + session.output_of("weston")[-2000:])
            return os.path.exists(socket)

        wait_for(weston_ready, "weston's socket", LIMIT, interval=0.05)

        # Only a Wayland display: the program runs natively on it.
        native = session.start_background(
            "native", [program], extra_env={"WAYLAND_DISPLAY": SOCKET},
            remove_env=("DISPLAY", "QT_QPA_PLATFORM"))
        wait_for(lambda: check(native.poll() is None, "the program ended on Wayland: "
                               + session.output_of("native")) or twelve_backs_on_blue(
                                   screenshot(session), back),
                 "twelve card backs on blue on the Wayland screen", LIMIT, interval=0.5)
        e2e_common.stop_process(native)

        # An X server as well, as on a GNOME or Plasma Wayland session with XWayland: the
        # program takes X11 and says nothing about it.
        for desktop in ("GNOME", "KDE"):
            both = session.start_background(
                f"both-{desktop}", [program],
                extra_env={"WAYLAND_DISPLAY": SOCKET, "XDG_SESSION_TYPE": "wayland",
                           "XDG_CURRENT_DESKTOP": desktop},
                remove_env=("QT_QPA_PLATFORM",))
            session.find_window(e2e_player.MAIN_CAPTION, timeout=LIMIT)
            check(both.poll() is None, "the program ended")
            output = session.output_of(f"both-{desktop}")
            check("qt.qpa" not in output and "ayland" not in output,
                  f"on {desktop} the program spoke of Qt platforms: {output}")
            e2e_common.stop_process(both)
            session.wait_window_gone(e2e_player.MAIN_CAPTION)


if __name__ == "__main__":
    e2e_common.run_script(main)
