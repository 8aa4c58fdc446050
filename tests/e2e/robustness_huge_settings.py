"""A settings file of 100 MB (a name of 100 million letters), through the real program under X:
it is read as damage, so the game starts and its options dialog opens and takes a new name as
with no file at all, in a few megabytes of memory, with no flood of warnings; Apply replaces
the junk with a small clean file.

Usage: robustness_huge_settings.py <program> <media folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, check, wait_for  # noqa: E402
import e2e_player as player  # noqa: E402

TYPED = "Nova Ray"
SIZE = 100 * 1024 * 1024
# The game needs under 40 MiB; reading the junk took 548 MiB, typing over it 2.4 GiB.
PEAK_MEMORY_LIMIT = 100 * 1024 * 1024
LIMIT = 60  # seconds, for what takes well under a second on an idle machine
WARNING_LINES_LIMIT = 10


def peak_memory(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmHWM in /proc status")


def main(program, media):
    with Session() as session:
        settings = os.path.join(session.env["XDG_CONFIG_HOME"], "Pairlume", "Pairlume.ini")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "wb") as f:
            f.write(b"[Settings]\nPlayerName=")
            block = b"x" * (1024 * 1024)
            for _ in range(SIZE // len(block)):
                f.write(block)
            f.write(b"\n")

        started = time.monotonic()
        with player.Program(session, [program]) as game:
            window = session.find_window(player.MAIN_CAPTION, timeout=LIMIT)
            mapped = time.monotonic() - started
            board = player.Board(session, media, window=window)
            board.wait_new_deal(timeout=LIMIT)

            player.apply_name_in_options(session, board, TYPED, timeout=LIMIT)

            def applied():
                try:
                    if os.path.getsize(settings) > 64 * 1024:
                        return False
                    with open(settings, "rb") as f:
                        return f"PlayerName={TYPED}\n".encode() in f.read()
                except FileNotFoundError:
                    return False

            wait_for(applied, "Apply to replace the junk with a small file naming "
                     f"{TYPED!r}", LIMIT)
            check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")
            peak = peak_memory(game.process.pid)
            warnings = game.stderr().splitlines()
            print(f"window shown {mapped:.2f} s after launch, Apply wrote "
                  f"{os.path.getsize(settings)} bytes, peak memory {peak / 2**20:.1f} MiB, "
                  f"{len(warnings)} lines on stderr")
            check(peak < PEAK_MEMORY_LIMIT,
                  f"peak memory {peak / 2**20:.0f} MiB: the junk was read into memory")
            check(len(warnings) < WARNING_LINES_LIMIT,
                  f"{len(warnings)} lines on stderr, beginning:\n" + "\n".join(warnings[:5]))


if __name__ == "__main__":
    e2e_common.run_script(main)
