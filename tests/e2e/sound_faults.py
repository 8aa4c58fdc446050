"""The sound server misbehaving under a running game, as real desktops' servers do, with the
server's output recorded:

restart   the server is stopped and started again in the middle of a game (PulseAudio, or
          PipeWire with WirePlumber and pipewire-pulse); the game finds it again by itself and
          the next pair's sound is heard.
hung-start  the server takes connections and answers none when the game starts: the window
          still maps at once; when the server goes on, the game's sounds are heard again, and the
          start sound asked for while it hung is not played late.
hung-play the server hangs while 200 new games are dealt: the game's memory stays bounded, and
          when the server goes on nothing of those games plays; the next start sound does.

Standard error holds one line when sound is lost and one when it is back, nothing else.

Usage: sound_faults.py <program> <media folder> restart|hung-start|hung-play [pulseaudio|pipewire]
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, check, wait_for  # noqa: E402
import e2e_player as player  # noqa: E402
import sound_game  # noqa: E402
import sound_server  # noqa: E402

APPLICATION = "Pairlume"
NO_OUTPUT = "Pairlume: no audio output found; the game plays without sound."
LOST = "Pairlume: the audio output was lost; the game plays without sound until it is back."
BACK = "Pairlume: audio output is back; the game plays its sounds again."
# The centre of the New Game button on the board.
NEW_GAME = (448, 468)
# A start-up is quick when the window maps within this (about 0.1 s on an idle machine; a game
# that waits for the server before showing its window takes over 3 s).
QUICK_START = 1.0
# Memory a game may gain over 200 deals while the server hangs (each sound queued for a hung
# server costs about 125 kB, 25 MB for 200).
MEMORY_SLACK_KB = 6 * 1024
# Where a stale sound would show: the first part of each of the game's sounds.
STALE_HEAD = 0.08
STALE_MATCH = 0.5


def stderr_lines(game):
    return [line for line in game.stderr().splitlines() if line.strip()]


def wait_stderr(game, lines, what, timeout=40):
    wait_for(lambda: stderr_lines(game) == lines, what, timeout, interval=0.1)


def resident_kb(game):
    with open(f"/proc/{game.process.pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise e2e_common.TestFailure("no VmRSS for the program")


def new_game(session, board, times=1):
    """Clicks New Game; returns the moment of the (last) click."""
    session.move_pointer(board.left + NEW_GAME[0], board.top + NEW_GAME[1])
    if times > 1:
        session.xdotool("click", "--repeat", str(times - 1), "--delay", "25", "1")
    clicked_at = time.monotonic()
    session.xdotool("click", "1")
    return clicked_at


def find_pair(board):
    """Turns the face-down cards two at a time, remembering faces and leaving each mismatch to
    turn back, until two make a pair; returns (face, the moment its second card was clicked)."""
    shot = board.screenshot()
    face_down = [card for card in range(player.CARD_COUNT) if board.read_card(shot, card) == 0]
    seen = {}  # card -> face
    while True:
        by_face, twins = {}, None
        for card, face in seen.items():
            if face in by_face:
                twins = (by_face[face], card)
            by_face[face] = card
        unseen = [card for card in face_down if card not in seen]
        if twins:
            first, second = twins
            face = board.turn(first)
        else:
            first = unseen[0]
            face = board.turn(first)
            seen[first] = face
            partner = next((c for c, f in seen.items() if f == face and c != first), None)
            second = partner if partner is not None else unseen[1]
        # The sound before (a turn-back) is over: the pair's sound is heard alone.
        time.sleep(sound_game.GAP)
        clicked_at = time.monotonic()
        second_face = board.turn(second)
        seen[second] = second_face
        if second_face == face:
            return face, clicked_at
        board.wait_shows([first, second], lambda p: p == 0, 20,
                         f"cards {first + 1} and {second + 1} to turn back")


def check_nothing_stale(server, media, start, end):
    """None of the game's sounds begins in the recording between start and end."""
    ear = sound_game.Ear(server, media)
    first, last = server.index_of(start), server.index_of(end)
    check(last - first > sound_game.RATE, "too little recorded to judge")
    for name, template in ear.templates.items():
        score, onset = sound_server.locate(ear.recording, template[:int(STALE_HEAD *
                                                                        sound_game.RATE)],
                                           first, last)
        check(score < STALE_MATCH,
              f"{name} played {server.time_of(onset) - start:+.3f} s after the server went on "
              f"(match {score:.2f}), though no sound was asked for then")
    print(f"nothing of the game's sounds in the {(last - first) / sound_game.RATE:.1f} s "
          "after the server went on")


def restart(session, program, media, server):
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        board = player.Board(session, media)
        face, clicked_at = find_pair(board)
        time.sleep(1.0)
        sound_game.Ear(server, media).hear("pair before the restart", f"Snd{face}",
                                           clicked_at - sound_game.EARLY,
                                           clicked_at + sound_game.LATE)
        killed_at = time.monotonic()
        server.restart()
        print(f"{server.name} restarted in {time.monotonic() - killed_at:.1f} s")
        wait_stderr(game, [LOST, BACK], "the game to find the restarted server")
        print(f"the game said its sound was back {time.monotonic() - killed_at:.1f} s after "
              "the server was stopped")
        face, clicked_at = find_pair(board)
        time.sleep(1.5)
        check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")
        ear = sound_game.Ear(server, media)
        ear.hear("pair after the restart", f"Snd{face}", clicked_at - sound_game.EARLY,
                 clicked_at + sound_game.LATE)
        check(stderr_lines(game) == [LOST, BACK],
              f"standard error should be {[LOST, BACK]}, it holds:\n{game.stderr()}")


def resume_and_hear_a_new_game(session, board, server, media, game, lost_line, settle):
    """Lets the hung server go on, waits for the game to say its sound is back, then deals a new
    game: its start sound is heard, nothing held back from the hang plays, and standard error
    holds the one line that said sound was lost and the one that said it came back."""
    resumed_at = time.monotonic()
    server.resume()
    wait_stderr(game, [lost_line, BACK], "the game to find the server once it went on")
    time.sleep(settle)
    clicked_at = new_game(session, board)
    time.sleep(1.5)
    check_nothing_stale(server, media, resumed_at, clicked_at - 0.1)
    sound_game.Ear(server, media).hear("start sound once the server went on", "Sstart",
                                       clicked_at - sound_game.EARLY,
                                       clicked_at + sound_game.LATE)
    check(stderr_lines(game) == [lost_line, BACK],
          f"standard error should be {[lost_line, BACK]}, it holds:\n{game.stderr()}")


def hung_start(session, program, media, server):
    server.hang()
    launched = time.monotonic()
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        window = session.find_window(player.MAIN_CAPTION, timeout=30)
        mapped = time.monotonic() - launched
        print(f"window mapped {mapped:.3f} s after launch, the server hung")
        check(mapped < QUICK_START,
              f"the window took {mapped:.2f} s to map while the server hung")
        board = player.Board(session, media, window=window)
        # Long enough for the game to give its first attempt up and say so.
        wait_stderr(game, [NO_OUTPUT], "the game to say it has no sound")
        resume_and_hear_a_new_game(session, board, server, media, game, NO_OUTPUT, settle=0.5)


def hung_play(session, program, media, server):
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        board = player.Board(session, media)
        wait_for(lambda: server.clients_playing(APPLICATION) == 1, "the game's stream", 30)
        # Warm up: the memory of a game that has dealt and played a while.
        new_game(session, board, times=20)
        time.sleep(2)
        before = resident_kb(game)
        server.hang()
        hung_at = time.monotonic()
        new_game(session, board, times=200)
        board.wait_new_deal()
        time.sleep(3)
        after = resident_kb(game)
        print(f"resident memory {before} kB before 200 new games with the server hung, "
              f"{after} kB after ({after - before:+d} kB)")
        check(after - before <= MEMORY_SLACK_KB,
              f"memory grew by {after - before} kB over 200 new games while the server hung")
        wait_stderr(game, [LOST], "the game to say its sound was lost")
        print(f"sound lost, said {time.monotonic() - hung_at:.1f} s after the server hung")
        resume_and_hear_a_new_game(session, board, server, media, game, LOST, settle=1.0)


CASES = {"restart": restart, "hung-start": hung_start, "hung-play": hung_play}


def main(program, media, case, server_name="pulseaudio"):
    with Session() as session:
        server = sound_server.SERVERS[server_name](session.dir, session.env)
        try:
            server.start()
            CASES[case](session, program, media, server)
        finally:
            server.close()
        print(f"{case} on {server_name}: passed")


if __name__ == "__main__":
    e2e_common.run_script(main)
