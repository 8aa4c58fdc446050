"""The game's sounds as a player hears them: with a real audio server whose output is recorded,
the start sound must play when the game opens, and each pair found by clicking must play its own
face's sound, told apart from every other sound of the game by its waveform.

Usage: sound_game.py <program> <media folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session  # noqa: E402
import e2e_player as player  # noqa: E402
import sound_server  # noqa: E402

# A clip is heard when it matches this well, and this much better than any other clip.
HEARD = 0.75
MARGIN = 0.3
# Time given to each sound before the next may start, so each is heard alone.
GAP = 1.2


def judge(what, excerpt, right, templates):
    found = sound_server.scores(excerpt, templates)
    wrong = max((score, name) for name, score in found.items() if name != right)
    line = (f"{what}: {right} {found[right]:.2f}, best other {wrong[1]} {wrong[0]:.2f} "
            f"(all: " + ", ".join(f"{n} {s:.2f}" for n, s in sorted(found.items())) + ")")
    print(line)
    player.check(found[right] >= HEARD and found[right] - wrong[0] >= MARGIN,
                 f"{what} was not heard: {line}")


def main(program, media):
    names = ["Sstart", "Sdown", "Svic"] + [f"Snd{face}" for face in range(1, 7)]
    templates = {name: sound_server.read_wave(os.path.join(media, name + ".w"))
                 for name in names}
    with Session() as session:
        server = sound_server.PulseServer(session)
        try:
            server.start()
            zero = server.recording_started
            launched = time.monotonic()
            session.start_program([program], extra_env={
                key: server.env[key] for key in ("XDG_RUNTIME_DIR", "PULSE_SERVER")})
            board = player.Board(session, media)
            shown = time.monotonic()
            last_sound = [shown]
            pairs = []

            def before_second():
                time.sleep(max(0.0, last_sound[0] + GAP - time.monotonic()))

            def on_pair(face, clicked_at):
                pairs.append((face, clicked_at))
                last_sound[0] = clicked_at

            def on_turned_back(seen_at):
                last_sound[0] = seen_at

            player.play_game(board, on_pair=on_pair, before_second=before_second,
                             on_turned_back=on_turned_back)
            # Let the last pair's sound reach the recording.
            time.sleep(1.0)
            recording = server.recording()
        finally:
            server.close()

        judge("start-up", sound_server.excerpt(recording, launched - zero - 0.2,
                                               shown - zero + GAP - 0.1), "Sstart", templates)
        for face, clicked_at in pairs:
            at = clicked_at - zero
            judge(f"pair of face {face}", sound_server.excerpt(recording, at - 0.25, at + 0.95),
                  f"Snd{face}", templates)
        player.check(len(pairs) == 6, f"{len(pairs)} pairs found")
        print("program output:\n" + session.program_output())


if __name__ == "__main__":
    e2e_common.run_script(main)
