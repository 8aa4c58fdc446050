"""A damaged card picture at start-up: the program must say which file and why on standard
error, show its error box titled "Pairlume" without ever mapping its main window, and exit with
status 1 once the box is closed.

Usage: robustness_pictures.py <program> <media folder> <case>
with case one of: missing, unreadable, empty, truncated, not-a-picture.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, check  # noqa: E402
import e2e_player as player  # noqa: E402


def damage_not_a_picture(path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("This is no picture.\n" * 50)


def damage_unreadable(path):
    os.chmod(path, 0)


# case: (file damaged, how, the cause the message must give)
CASES = {
    "missing": ("Card3.b", player.damage_missing, "file not found"),
    "unreadable": ("Card4.b", damage_unreadable, "Permission denied"),
    "empty": ("CardBack.b", player.damage_empty, "the file is empty"),
    "truncated": ("Card5.b", player.damage_truncated, "damaged or incomplete picture"),
    "not-a-picture": ("Card2.b", damage_not_a_picture, "not a picture"),
}

# Root reads any file whatever its permissions; without these two capabilities the program
# meets them as any user does.
AS_A_USER = ["setpriv", "--inh-caps=-dac_override,-dac_read_search",
             "--bounding-set=-dac_override,-dac_read_search", "--"]


def mapped_windows(log_path):
    """Ids of the windows xev saw mapped on the root window."""
    with open(log_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return {int(m.group(1), 16) for m in re.finditer(r"MapNotify event.*\n.*window (0x[0-9a-f]+)",
                                                     text)}


def main(program, media, case):
    name, damage, cause = CASES[case]
    with Session() as session:
        program, media = player.media_tree(program, media, os.path.join(session.dir, "prefix"))
        damaged = os.path.join(media, name)
        damage(damaged)

        # Every window mapped on the screen from now on is logged.
        xev_log = os.path.join(session.dir, "xev.log")
        xev = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=session.env,
                               stdout=open(xev_log, "wb"), stderr=subprocess.STDOUT,
                               start_new_session=True)
        try:
            # A window of a second xev, seen mapped in the log, shows the watch has begun; one
            # mapped before the watch began goes unseen, so another is tried.
            for _ in range(30):
                sentinel = subprocess.Popen(["xev", "-name", "watch-sentinel"], env=session.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            start_new_session=True)
                try:
                    seen = _poll(lambda: mapped_windows(xev_log), 1.0)
                finally:
                    sentinel.kill()
                    sentinel.wait(timeout=10)
                if seen:
                    break
            sentinels = mapped_windows(xev_log)
            check(sentinels, "xev never began to watch the screen")
            command = (AS_A_USER if os.geteuid() == 0 else []) + [program]
            with player.Program(session, command) as game:
                box = session.find_window("Pairlume", timeout=60)
                message = (f'pairlume: Cannot load the card picture "{damaged}": {cause}.')
                check(message in game.stderr(),
                      f"standard error lacks {message!r}; it holds:\n{game.stderr()}")
                check(game.alive(), "the program ended before its error box was closed")

                # The box is the one window the program mapped: the main window never appeared,
                # not even for a moment. The box's own mapping shows xev saw everything.
                mapped = mapped_windows(xev_log) - sentinels
                check(int(box) in mapped, f"xev did not see the box mapped: {sorted(mapped)}")
                names = {w: _window_name(session, w) for w in mapped}
                check(mapped == {int(box)}, f"windows other than the box were mapped: {names}")

                session.focus(box)
                session.key("Return")
                status = game.wait(30)
                check(status == 1, f"exit status {status}, not 1")
                print(f"{case}: {name} -> {message!r}, box closed, exit status 1; "
                      f"windows mapped: {sorted(names.values())}")
        finally:
            xev.terminate()
            xev.wait(timeout=10)


def _poll(probe, timeout):
    deadline = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


def _window_name(session, window):
    done = subprocess.run(["xdotool", "getwindowname", str(window)], env=session.env,
                          capture_output=True, text=True, timeout=10)
    return done.stdout.strip() if done.returncode == 0 else f"<gone {window:#x}>"


if __name__ == "__main__":
    e2e_common.run_script(main)
