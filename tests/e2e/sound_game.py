"""The game's sounds as a player hears them: a whole game is played with real clicks while a
private sound server's output is recorded, and each of the game's nine sounds must be heard, told
apart from the others by its waveform, at its moment: the start sound when the game opens, each
pair's face sound, the turn-back sound about 0.8 s after each mismatch, both victory sounds 1.2 s
and 2.4 s after the sixth pair, and the next game's start sound 0.1 s after the second victory
sound, with nothing of the victory sound left once it begins.

Usage: sound_game.py <program> <media folder> pulseaudio|pipewire
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session  # noqa: E402
import e2e_player as player  # noqa: E402
import sound_server  # noqa: E402

RATE = sound_server.RATE
# A sound is heard when its waveform matches this well, and this much better than any other.
HEARD = 0.75
MARGIN = 0.3
# A sound cut off by the next: its first part is matched.
HEAD = 0.08
# Time given to each sound before the next may start, so each is heard alone.
GAP = 1.2
# The dance: a victory sound every 12 steps of 100 ms, the next game one step after the second.
LAP = 1.2
# Where a sound is sought around its moment: wide, for the click's own delay, the audio path and
# the recording's clock, which a server may shift by a moment of dropped monitor output when a
# stream starts (PipeWire does). The victory sounds are then timed within the recording.
EARLY, LATE = 0.3, 0.8


class Ear:
    """Finds the game's sounds in a recording."""

    def __init__(self, server, media):
        self.server = server
        self.recording = server.recording()
        names = ["Sstart", "Sdown", "Svic"] + [f"Snd{face}" for face in range(1, 7)]
        self.templates = {name: sound_server.read_wave(os.path.join(media, name + ".w"))
                          for name in names}

    def hear(self, what, name, start, end, length=None, rivals=None):
        """The onset of sound name, sought from start to end (monotonic seconds); fails unless
        it is heard there clearly. length: match only the sound's first seconds. rivals: the
        sounds it must beat (all others by default)."""
        def score(template):
            head = template[:int(length * RATE)] if length else template
            return sound_server.locate(self.recording, head, self.server.index_of(start),
                                       self.server.index_of(end))

        right, onset = score(self.templates[name])
        onset = self.server.time_of(onset)
        others = {other: score(template)[0] for other, template in self.templates.items()
                  if other != name and (rivals is None or other in rivals)}
        best = max(others.items(), key=lambda item: item[1])
        line = (f"{what}: {name} {right:.2f} at {onset - start:+.3f} s into the "
                f"window, best other {best[0]} {best[1]:.2f}")
        print(line)
        player.check(right >= HEARD and right - best[1] >= MARGIN, f"{what} not heard: {line}")
        return onset

    def clean(self, what, name, onset, expected=0.9):
        """Fails unless the recording from onset on holds sound name alone: the whole sound
        matches there as well as a clean copy does."""
        at = self.server.index_of(onset)
        slack = int(0.05 * RATE)
        score, _ = sound_server.locate(self.recording, self.templates[name], at - slack,
                                       at + slack)
        print(f"{what}: {name} alone from its onset, match {score:.2f}")
        player.check(score >= expected,
                     f"{what}: something else sounds with {name} (match {score:.2f})")


def judge_turns(ear, pairs, turned_back, faces=range(1, 7)):
    """Each pair's face sound near its click, the turn-back sound about 0.8 s after each
    mismatch; only the faces given are judged."""
    for face, clicked_at in pairs:
        if face in faces:
            ear.hear(f"pair of face {face}", f"Snd{face}", clicked_at - EARLY, clicked_at + LATE)
    for clicked_at in turned_back:
        ear.hear("turn-back", "Sdown", clicked_at + 0.8 - EARLY, clicked_at + 0.8 + LATE)


def play_paced(board):
    """Plays a whole game, giving each sound GAP seconds alone; returns (pairs, turned_back):
    (face, click) for each pair, the second click of each mismatch."""
    last_sound = [time.monotonic()]
    pairs, turned_back = [], []

    def before_second():
        time.sleep(max(0.0, last_sound[0] + GAP - time.monotonic()))

    def on_pair(face, clicked_at):
        pairs.append((face, clicked_at))
        last_sound[0] = clicked_at

    def on_turned_back(seen_at, clicked_at):
        turned_back.append(clicked_at)
        last_sound[0] = seen_at

    player.play_game(board, on_pair=on_pair, before_second=before_second,
                     on_turned_back=on_turned_back)
    player.check(len(pairs) == 6, f"{len(pairs)} pairs found")
    return pairs, turned_back


def main(program, media, server_name):
    with Session() as session:
        server = sound_server.SERVERS[server_name](session.dir, session.env)
        try:
            server.start()
            launched = time.monotonic()
            game = session.start_program([program], extra_env=server.client_env())
            board = player.Board(session, media)
            shown = time.monotonic()
            pairs, turned_back = play_paced(board)
            # The dance lasts 2.5 s; the next game's start sound lasts half a second more.
            time.sleep(2 * LAP + 1.5)
            ear = Ear(server, media)
            # Before the server goes: a client that loses its server says so.
            e2e_common.stop_process(game)
        finally:
            server.close()

        ear.hear("start-up", "Sstart", launched, shown + 0.5)
        judge_turns(ear, pairs, turned_back)
        sixth = ear.hear("sixth pair", f"Snd{pairs[-1][0]}", pairs[-1][1] - EARLY,
                         pairs[-1][1] + LATE)
        # Each victory sound is cut off by the next sound: the first after 1.2 s, most of it
        # heard; the second after 0.1 s.
        first = ear.hear("first victory sound", "Svic", sixth + LAP - 0.2, sixth + LAP + 0.2,
                         length=1.0)
        second = ear.hear("second victory sound", "Svic", first + LAP - 0.1, first + LAP + 0.1,
                          length=HEAD,
                          rivals=[name for name in ear.templates if name not in ("Svic",
                                                                                 "Sstart")])
        start = ear.hear("next game's start sound", "Sstart", second + 0.05, second + 0.25,
                         rivals=["Svic"])
        ear.clean("next game's start sound", "Sstart", start)
        print(f"{server_name}: {len(pairs)} pairs, {len(turned_back)} turn-backs, victory at "
              f"+{first - sixth:.3f} s and +{second - sixth:.3f} s, next start sound at "
              f"+{start - sixth:.3f} s after the sixth pair's sound")
        print("program output:\n" + session.program_output())


if __name__ == "__main__":
    e2e_common.run_script(main)
