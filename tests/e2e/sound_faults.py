"""The sound server misbehaving under a running game, as real desktops' servers do, with the
server's output recorded:

restart   the server is stopped and started again in the middle of a game (PulseAudio, or
          PipeWire with WirePlumber and pipewire-pulse); the game finds it again by itself and
          the next pair's sound is heard.
outages   two outages in one game: the game's stream is killed on the server (pactl), then the
          sink it plays into is removed, the stream killed again while no sink is there, and the
          sink comes back; each time the game says its sound is lost, finds the server again by
          itself, and the next pair's sound is heard.
hung-start  the server takes connections and answers none when the game starts: the window
          maps before the game has given its first attempt up (it never waits for the server);
          when the server goes on, the game's sounds are heard again, and the start sound asked
          for while it hung is not played late.
hung-play the server hangs while 200 new games are dealt: the game's memory stays bounded, and
          when the server goes on nothing of those games plays; the next start sound does.
hung-quit the server hangs with the game's stream open and a sound just handed over, and the
          player quits: the program ends with status 0 while the server is still hung, without
          waiting for an answer from it.

Standard error holds one line when sound is lost and one when it is back, nothing else.

Every sound is sought once the recording holds it, however long that takes, and judged by what
was heard and in which order; how long the game takes is the benchmark's (bench/run.sh runs
hung-start with --timing, which reports how soon the window mapped against its target).

Usage: sound_faults.py <program> <media folder>
           restart|outages|hung-start|hung-play|hung-quit [pulseaudio|pipewire] [--timing]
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
# The centres of the New Game and Quit buttons on the board.
NEW_GAME = (448, 468)
QUIT = (304, 468)
# The benchmark's target for a start-up while the server hangs: the window maps within this
# (about 0.1 s on an idle machine; a game that waits for the server before showing its window
# takes over 3 s).
QUICK_START = 1.0
# How long Quit may take while the server hangs: far longer than a quit takes on the busiest
# machine, far shorter than libpulse's own time limit for an answer (30 s), which a program that
# waits for the server would sit out.
QUIT_LIMIT = 20
# Memory a game may gain over 200 deals while the server hangs (each sound queued for a hung
# server costs about 125 kB, 25 MB for 200).
MEMORY_SLACK_KB = 6 * 1024
# A sound asked for this long ago (the game's limit of half a second, and a margin for the moment
# the game took the click) is never played.
FRESH = 1.0
# How much of the recording from the server's return must be judged, at the least.
STALE_WINDOW = 0.5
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
    turn back, until two make a pair; returns (face, the moment its second card was clicked,
    the moment its face was seen)."""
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
            return face, clicked_at, time.monotonic()
        board.wait_shows([first, second], lambda p: p == 0, 20,
                         f"cards {first + 1} and {second + 1} to turn back")


def check_nothing_stale(server, media, start, last):
    """None of the game's sounds begins in the recording from moment start (monotonic seconds)
    to sample last."""
    ear = sound_game.Ear(server, media)
    first = server.index_of(start)
    # A sound held back from the hang would come as the server goes on, or with the game's new
    # stream: both before the settling probe (half a second at least) was heard.
    check(last - first > STALE_WINDOW * sound_game.RATE, "too little recorded to judge")
    for name, template in ear.templates.items():
        score, onset = sound_server.locate(ear.recording, template[:int(STALE_HEAD *
                                                                        sound_game.RATE)],
                                           first, last)
        after = (onset - first) / sound_game.RATE
        check(score < STALE_MATCH,
              f"{name} played {after:+.3f} s after the server went on "
              f"(match {score:.2f}), though no sound was asked for then")
    print(f"nothing of the game's sounds in the {(last - first) / sound_game.RATE:.1f} s "
          "after the server went on")


def sound_seconds(media, name):
    return len(sound_server.read_wave(os.path.join(media, name + ".w"))) / sound_game.RATE


def hear_pair(server, media, what, found):
    """Waits until the recording holds the pair's whole sound, then hears it."""
    face, clicked_at, seen_at = found
    server.wait_heard(seen_at, sound_game.LATE + sound_seconds(media, f"Snd{face}"))
    sound_game.Ear(server, media).hear(what, f"Snd{face}", clicked_at - sound_game.EARLY,
                                       seen_at + sound_game.LATE)


def hear_start_sound(server, media, what, clicked_at):
    """Waits until the recording holds the start sound of a game dealt by a click, then hears
    it; returns its onset's sample in the recording."""
    server.wait_heard(clicked_at, sound_game.LATE + sound_seconds(media, "Sstart"))
    ear = sound_game.Ear(server, media)
    ear.hear(what, "Sstart", clicked_at - sound_game.EARLY, clicked_at + sound_game.LATE)
    return ear.onset_index


def restart(session, program, media, server):
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        board = player.Board(session, media)
        hear_pair(server, media, "pair before the restart", find_pair(board))
        killed_at = time.monotonic()
        server.restart()
        print(f"{server.name} restarted in {time.monotonic() - killed_at:.1f} s")
        wait_stderr(game, [LOST, BACK], "the game to find the restarted server")
        print(f"the game said its sound was back {time.monotonic() - killed_at:.1f} s after "
              "the server was stopped")
        hear_pair(server, media, "pair after the restart", find_pair(board))
        check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")
        check(stderr_lines(game) == [LOST, BACK],
              f"standard error should be {[LOST, BACK]}, it holds:\n{game.stderr()}")


def outages(session, program, media, server):
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        board = player.Board(session, media)
        wait_for(lambda: server.clients_playing(APPLICATION) == 1, "the game's stream", 30)
        hear_pair(server, media, "pair before the outages", find_pair(board))

        server.kill_stream(APPLICATION)
        wait_stderr(game, [LOST, BACK], "the game to open a new stream after its was killed")
        hear_pair(server, media, "pair after the stream was killed", find_pair(board))

        # The sink goes; the server moves the stream elsewhere or leaves it without a sink, and
        # kills it while the sink is away; the sink comes back as the default.
        server.remove_sink()
        wait_for(lambda: server.clients_playing(APPLICATION) == 1, "the game's stream to stay",
                 30)
        server.kill_stream(APPLICATION)
        wait_stderr(game, [LOST, BACK, LOST, BACK],
                    "the game to open a new stream while its sink was away")
        server.add_sink()
        hear_pair(server, media, "pair once the sink came back", find_pair(board))
        check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")
        check(stderr_lines(game) == [LOST, BACK, LOST, BACK],
              f"standard error should be {[LOST, BACK, LOST, BACK]}, it holds:\n"
              f"{game.stderr()}")


def resume_and_hear_a_new_game(session, board, server, media, game, lost_line, last_asked):
    """Lets the hung server go on once the last sound asked for during the hang (at moment
    last_asked) is too old to be played, waits for the game to say its sound is back, then deals
    a new game: its start sound is heard, nothing held back from the hang plays, and standard
    error holds the one line that said sound was lost and the one that said it came back."""
    wait_for(lambda: time.monotonic() > last_asked + FRESH,
             "the sounds asked for during the hang to grow stale", 10)
    resumed_at = time.monotonic()
    server.resume()
    wait_stderr(game, [lost_line, BACK], "the game to find the server once it went on")
    clicked_at = new_game(session, board)
    onset = hear_start_sound(server, media, "start sound once the server went on", clicked_at)
    # Up to the start sound asked for: nothing.
    check_nothing_stale(server, media, resumed_at, onset - int(STALE_HEAD * sound_game.RATE))
    check(stderr_lines(game) == [lost_line, BACK],
          f"standard error should be {[lost_line, BACK]}, it holds:\n{game.stderr()}")


def hung_start(session, program, media, server, timing=False):
    server.hang()
    launched = time.monotonic()
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        window = session.find_window(player.MAIN_CAPTION, timeout=60)
        mapped = time.monotonic() - launched
        said = stderr_lines(game)
        print(f"window mapped {mapped:.3f} s after launch, the server hung; standard error "
              f"then held {said}")
        check(said == [], "the window mapped only after the game gave the hung server up: "
              f"standard error already held {said}")
        if timing:
            verdict = "PASS" if mapped < QUICK_START else "MISS"
            print(f"{verdict} window mapped while the server hung: {mapped:.3f} s "
                  f"(target under {QUICK_START} s)")
        board = player.Board(session, media, window=window)
        # The game gives its first attempt up and says so.
        wait_stderr(game, [NO_OUTPUT], "the game to say it has no sound")
        resume_and_hear_a_new_game(session, board, server, media, game, NO_OUTPUT,
                                   last_asked=launched)


def hung_play(session, program, media, server):
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        board = player.Board(session, media)
        wait_for(lambda: server.clients_playing(APPLICATION) == 1, "the game's stream", 30)
        # Warm up: the memory of a game that has dealt and played a while, its last start sound
        # heard to the end.
        clicked_at = new_game(session, board, times=20)
        board.wait_new_deal()
        hear_start_sound(server, media, "start sound of the last warm-up game", clicked_at)
        before = resident_kb(game)
        server.hang()
        hung_at = time.monotonic()
        last_asked = new_game(session, board, times=200)
        board.wait_new_deal()
        # The game has dealt them all and given the hung server up: what it still holds is
        # what it keeps for good.
        wait_stderr(game, [LOST], "the game to say its sound was lost")
        print(f"sound lost, said {time.monotonic() - hung_at:.1f} s after the server hung")
        after = resident_kb(game)
        print(f"resident memory {before} kB before 200 new games with the server hung, "
              f"{after} kB after ({after - before:+d} kB)")
        check(after - before <= MEMORY_SLACK_KB,
              f"memory grew by {after - before} kB over 200 new games while the server hung")
        resume_and_hear_a_new_game(session, board, server, media, game, LOST, last_asked)


def hung_quit(session, program, media, server):
    with player.Program(session, [program], extra_env=server.client_env()) as game:
        board = player.Board(session, media)
        wait_for(lambda: server.clients_playing(APPLICATION) == 1, "the game's stream", 30)
        hear_start_sound(server, media, "start sound before the hang",
                         new_game(session, board))
        server.hang()
        try:
            # A sound handed to the hung server, its answer awaited, then Quit.
            new_game(session, board)
            session.click(board.left + QUIT[0], board.top + QUIT[1])
            status = game.wait(QUIT_LIMIT)
            check(server.hung(), "the server went on before the program ended")
        finally:
            server.resume(settle=False)
        check(status == 0, f"exit status {status} after Quit; stderr:\n{game.stderr()}")
        # The game may have given the hung server up before the click reached it.
        check(stderr_lines(game) in ([], [LOST]),
              f"standard error should hold nothing or {LOST!r}, it holds:\n{game.stderr()}")
        print("Quit ended the program while the server hung")


CASES = {"restart": restart, "outages": outages, "hung-start": hung_start,
         "hung-play": hung_play, "hung-quit": hung_quit}


def main(program, media, case, server_name="pulseaudio", mode=None):
    with Session() as session:
        server = sound_server.SERVERS[server_name](session.dir, session.env)
        try:
            server.start()
            if mode == "--timing":
                CASES[case](session, program, media, server, timing=True)
            else:
                CASES[case](session, program, media, server)
        finally:
            server.close()
        print(f"{case} on {server_name}: passed")


if __name__ == "__main__":
    e2e_common.run_script(main)
