"""Sound faults never stop the game: with sound files missing, empty, cut short or not WAV at
all (the game then plays the desktop's default sound), or with no audio server to play into,
a whole game plays to its end in the real window, the next deal comes up and takes clicks, and
Quit ends the program normally.

Usage: robustness_sound.py <program> <media folder> <case>
with case one of: missing, empty, truncated, not-wav, no-server.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, TestFailure, check  # noqa: E402
import e2e_player as player  # noqa: E402
import sound_server  # noqa: E402

NO_OUTPUT = "Pairlume: no audio output found; the game plays without sound."
# The centre of the Quit button on the board.
QUIT = (304, 468)
# Damaged: the start, turn-back and victory sounds and half the faces' sounds, so that sounds
# from good files and default sounds for broken ones follow each other through the game.
DAMAGED = ["Sstart.w", "Sdown.w", "Svic.w", "Snd1.w", "Snd3.w", "Snd5.w"]


def damage_not_wav(path):
    with open(path, "wb") as f:
        f.write(b"RIFF\x10\x00\x00\x00AVI LIST" + bytes(range(256)) * 20)


DAMAGE = {
    "missing": player.damage_missing,
    "empty": player.damage_empty,
    "truncated": player.damage_truncated,
    "not-wav": damage_not_wav,
}


def stderr_lines(game):
    return [line for line in game.stderr().splitlines() if line.strip()]


def play_and_quit(session, program, media, extra_env, expected_stderr):
    """Plays a game to its end, checks the next deal and quits; standard error must hold
    exactly expected_stderr all along."""
    with player.Program(session, [program], extra_env=extra_env) as game:
        board = player.Board(session, media)
        started = time.monotonic()
        mismatches = player.play_game(board)
        played = time.monotonic() - started
        check(game.alive(), f"the program ended during the game; stderr:\n{game.stderr()}")

        # The victory dance ends in a fresh deal, which takes clicks like the first.
        board.wait_new_deal()
        face = board.turn(0)
        check(1 <= face <= 6, f"the first card of the next deal shows {face}")
        check(stderr_lines(game) == expected_stderr,
              f"standard error should be {expected_stderr}, it holds:\n{game.stderr()}")

        session.click(board.left + QUIT[0], board.top + QUIT[1])
        status = game.wait(30)
        check(status == 0, f"exit status {status} after Quit; stderr:\n{game.stderr()}")
        check(stderr_lines(game) == expected_stderr,
              f"after Quit, standard error should be {expected_stderr}, it holds:\n"
              f"{game.stderr()}")
        return played, mismatches


def main(program, media, case):
    with Session() as session:
        if case == "no-server":
            # The session points PULSE_SERVER at a socket that does not exist and forbids
            # starting a server: the program finds no audio output at all.
            played, mismatches = play_and_quit(session, program, media, {}, [NO_OUTPUT])
            print(f"no audio server: game of {mismatches} mismatches played in {played:.1f} s, "
                  f"next deal taken, Quit: status 0; standard error: {NO_OUTPUT!r} only")
            return

        program, media = player.media_tree(program, media, os.path.join(session.dir, "prefix"))
        for name in DAMAGED:
            DAMAGE[case](os.path.join(media, name))
        # A real audio server, so that the good files play while the broken ones do not.
        server = sound_server.PulseServer(session)
        try:
            server.start()
            env = {key: server.env[key] for key in ("XDG_RUNTIME_DIR", "PULSE_SERVER")}
            played, mismatches = play_and_quit(session, program, media, env, [])
        finally:
            server.close()
        print(f"{case} sound files ({', '.join(DAMAGED)}): game of {mismatches} mismatches "
              f"played in {played:.1f} s, next deal taken, Quit: status 0, nothing on stderr")


if __name__ == "__main__":
    e2e_common.run_script(main)
