"""Sound faults never stop the game: with sound files missing, empty, cut short and not WAV at
all (the game then plays the desktop's default sound for them) while the other sounds are still
heard, or with no audio server to play into, a whole game plays to its end in the real window,
the next deal comes up and takes clicks, and Quit ends the program normally.

Usage: robustness_sound.py <program> <media folder> damaged|no-server
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, check  # noqa: E402
import e2e_player as player  # noqa: E402
import sound_game  # noqa: E402
import sound_server  # noqa: E402

NO_OUTPUT = "Pairlume: no audio output found; the game plays without sound."
# The centre of the Quit button on the board.
QUIT = (304, 468)


def damage_not_wav(path):
    with open(path, "wb") as f:
        f.write(b"RIFF\x10\x00\x00\x00AVI LIST" + bytes(range(256)) * 20)


# Every kind of damage at once, each on a file of its own, so that sounds from good files and
# default sounds for broken ones follow each other through one game. Faces 2, 4 and 6 and the
# turn-back sound stay whole and must still be heard.
DAMAGED = {
    "Sstart.w": player.damage_missing,
    "Svic.w": player.damage_empty,
    "Snd1.w": player.damage_truncated,
    "Snd3.w": damage_not_wav,
    "Snd5.w": player.damage_missing,
}
WHOLE_FACES = (2, 4, 6)


def stderr_lines(game):
    return [line for line in game.stderr().splitlines() if line.strip()]


def finish_and_quit(session, game, board, expected_stderr):
    """After a game played to its end: checks the next deal and quits; standard error must hold
    exactly expected_stderr all along."""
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


def main(program, media, case):
    with Session() as session:
        if case == "no-server":
            # The session points PULSE_SERVER at a socket that does not exist and forbids
            # starting a server: the program finds no audio output at all.
            with player.Program(session, [program]) as game:
                board = player.Board(session, media)
                mismatches = player.play_game(board)
                finish_and_quit(session, game, board, [NO_OUTPUT])
            print(f"no audio server: game of {mismatches} mismatches played, next deal taken, "
                  f"Quit: status 0; standard error: {NO_OUTPUT!r} only")
            return

        whole = media
        program, media = player.media_tree(program, media, os.path.join(session.dir, "prefix"))
        for name, damage in DAMAGED.items():
            damage(os.path.join(media, name))
        # A real audio server, so that the good files are heard while the broken ones are not.
        server = sound_server.PulseServer(session.dir, session.env)
        try:
            server.start()
            with player.Program(session, [program], extra_env=server.client_env()) as game:
                board = player.Board(session, media)
                pairs, turned_back = sound_game.play_paced(board)
                finish_and_quit(session, game, board, [])
            ear = sound_game.Ear(server, whole)
        finally:
            server.close()
        sound_game.judge_turns(ear, pairs, turned_back, faces=WHOLE_FACES)
        print(f"damaged sound files ({', '.join(DAMAGED)}): game played, the whole sounds "
              f"heard, next deal taken, Quit: status 0, nothing on stderr")


if __name__ == "__main__":
    e2e_common.run_script(main)
