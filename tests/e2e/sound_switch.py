"""The File menu's Sounds switch, heard through a private sound server whose output is recorded:
turned off by its access key, the game lets go of its stream on the server and a pair found
plays nothing; the choice is in the settings file and, read at the next start, no stream is made
at all; turned on again, the next pair's sound is heard.

Usage: sound_switch.py <program> <media folder> pulseaudio|pipewire
"""

import configparser
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, check, wait_for  # noqa: E402
import e2e_player as player  # noqa: E402
import sound_faults  # noqa: E402
import sound_game  # noqa: E402
import sound_server  # noqa: E402

APPLICATION = sound_faults.APPLICATION


def stored_sounds(session):
    """The Sounds value in the settings file, or None."""
    path = os.path.join(session.env["XDG_CONFIG_HOME"], "Pairlume", "Pairlume.ini")
    settings = configparser.ConfigParser()
    settings.read(path, encoding="utf-8")
    return settings.get("Settings", "Sounds", fallback=None)


def toggle_sounds(session, board):
    """File > Sounds by the keyboard."""
    session.focus(board.window)
    session.key("alt+f", "s")


def streams(server):
    return server.clients_playing(APPLICATION)


def main(program, media, server_name):
    with Session() as session:
        server = sound_server.SERVERS[server_name](session.dir, session.env)
        try:
            server.start()
            with player.Program(session, [program], extra_env=server.client_env()) as game:
                board = player.Board(session, media)
                wait_for(lambda: streams(server) == 1, "the game's stream", 30)

                toggle_sounds(session, board)
                wait_for(lambda: streams(server) == 0, "the game to let go of its stream", 10)
                wait_for(lambda: stored_sounds(session) == "false", "Sounds=false stored", 5)
                face, clicked_at, seen_at = sound_faults.find_pair(board)
                # Until the recording holds where the pair's whole sound would be.
                end = seen_at + sound_game.LATE
                server.wait_heard(end, sound_faults.sound_seconds(media, f"Snd{face}"))
                check(streams(server) == 0, "a stream was made while the sounds were off")
                sound_faults.check_nothing_stale(server, media, clicked_at - sound_game.EARLY,
                                                 server.index_of(end))
                print(f"sounds off: no stream, and the pair of face {face} was silent")
                check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")

            # Read at start: off from the first moment, no stream at any time.
            with player.Program(session, [program], extra_env=server.client_env()) as game:
                board = player.Board(session, media)
                started = time.monotonic()
                while time.monotonic() - started < 3:
                    check(streams(server) == 0, "a stream was made with the sounds stored off")
                    time.sleep(0.2)
                print("started with the sounds off: no stream in its first 3 s")

                toggle_sounds(session, board)
                wait_for(lambda: streams(server) == 1, "the game's stream once sounds are on", 30)
                wait_for(lambda: stored_sounds(session) == "true", "Sounds=true stored", 5)
                sound_faults.hear_pair(server, media, "pair with the sounds on again",
                                       sound_faults.find_pair(board))
                check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")
        finally:
            server.close()
        print(f"sound switch on {server_name}: passed")


if __name__ == "__main__":
    e2e_common.run_script(main)
