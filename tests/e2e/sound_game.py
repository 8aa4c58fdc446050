"""The game's sounds as a player hears them: a whole game is played with real clicks while a
private sound server's output is recorded, and each of the game's nine sounds must be heard, told
apart from the others by its waveform, once and in its order: the start sound when the game
opens, each pair's face sound with its click, the turn-back sound between each mismatch and the
cards seen face down again, both victory sounds after the sixth pair, and the next game's start
sound after the second victory sound, with nothing of the victory sound left once it begins.
No sound is heard twice, and none of those the game did not play.

How long the game takes to play each sound, and the dance's rhythm, are timed by the benchmark
(bench/run.sh), which runs this script with --timing: it then also reports the victory sounds'
and the next start sound's moments against their targets.

Usage: sound_game.py <program> <media folder> pulseaudio|pipewire [--timing]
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
# How much of the first victory sound is heard before the second cuts it off.
VICTORY_WHOLE = 1.0
# Time given to each sound before the next may start, so each is heard alone.
GAP = 1.2
# The dance: a victory sound every 12 steps of 100 ms, the next game one step after the second.
LAP = 1.2
# Where a sound is sought around its cause: from a little before the click (the recording's clock
# may be a moment off, PipeWire dropping some monitor output when a stream starts) to a while
# after the screen showed what the click did (the audio path; a busy machine).
EARLY, LATE = 0.3, 0.8


class Ear:
    """Finds the game's sounds in a recording."""

    def __init__(self, server, media):
        self.server = server
        self.recording = server.recording()
        names = ["Sstart", "Sdown", "Svic"] + [f"Snd{face}" for face in range(1, 7)]
        self.templates = {name: sound_server.read_wave(os.path.join(media, name + ".w"))
                          for name in names}

    def hear(self, what, name, start, end, length=None, rivals=None, onset_only=False):
        """The onset of sound name, sought from start to end (monotonic seconds, or (sample,)
        for a place in the recording); fails unless
        it is heard there clearly. length: match only the sound's first seconds. rivals: the
        sounds it must beat (all others by default), anywhere in the window, or onset_only: at
        its onset (for a window that holds other sounds of the game too). The onset's sample is
        kept in onset_index."""
        def score(template, first, last):
            head = template[:int(length * RATE)] if length else template
            return sound_server.locate(self.recording, head, first, last)

        first = start[0] if isinstance(start, tuple) else self.server.index_of(start)
        last = end[0] if isinstance(end, tuple) else self.server.index_of(end)
        right, self.onset_index = score(self.templates[name], first, last)
        if onset_only:
            slack = int(0.01 * RATE)
            first, last = self.onset_index - slack, self.onset_index + slack
        onset = self.server.time_of(self.onset_index)
        others = {other: score(template, first, last)[0]
                  for other, template in self.templates.items()
                  if other != name and (rivals is None or other in rivals)}
        best = max(others.items(), key=lambda item: item[1])
        line = (f"{what}: {name} {right:.2f} at {onset - self.server.time_of(first):+.3f} s "
                f"into the window, best other {best[0]} {best[1]:.2f}")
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


def judge_turns(ear, pairs, turned_back, faces=range(1, 7), last=None):
    """Each pair's face sound and each mismatch's turn-back sound, sought from a little before
    its click to a little before the next click (each sound is heard alone between them: none
    missing, none out of its order); the last one's until last, or a while after the screen
    showed what its click did. Only the faces given are judged. Returns (what, onset) for each,
    in order."""
    causes = sorted([(clicked_at, seen_at, f"pair of face {face}", f"Snd{face}", face in faces)
                     for face, clicked_at, seen_at in pairs] +
                    [(clicked_at, seen_at, "turn-back", "Sdown", True)
                     for clicked_at, seen_at in turned_back])
    heard = []
    for index, (clicked_at, seen_at, what, name, judged) in enumerate(causes):
        if index + 1 < len(causes):
            end = causes[index + 1][0] - EARLY
        else:
            end = last if last is not None else seen_at + LATE
        if judged:
            heard.append((what, ear.hear(what, name, clicked_at - EARLY, end)))
    return heard


def check_order(heard):
    """The onsets follow in the order given: (what, onset) each."""
    for (what_before, before), (what_after, after) in zip(heard, heard[1:]):
        player.check(before < after, f"{what_after} heard at {after:.3f}, before {what_before} "
                     f"at {before:.3f}")


def play_paced(board):
    """Plays a whole game, giving each sound GAP seconds alone; returns (pairs, turned_back):
    (face, click, moment its face was seen) for each pair, (second click, moment both cards
    were seen face down again) for each mismatch."""
    last_sound = [time.monotonic()]
    pairs, turned_back = [], []

    def before_second():
        time.sleep(max(0.0, last_sound[0] + GAP - time.monotonic()))

    def on_pair(face, clicked_at):
        pairs.append((face, clicked_at, time.monotonic()))
        last_sound[0] = clicked_at

    def on_turned_back(seen_at, clicked_at):
        turned_back.append((clicked_at, seen_at))
        last_sound[0] = seen_at

    player.play_game(board, on_pair=on_pair, before_second=before_second,
                     on_turned_back=on_turned_back)
    player.check(len(pairs) == 6, f"{len(pairs)} pairs found")
    return pairs, turned_back


def count_heard(ear, start, end, expected, head=False):
    """Each sound is found in the recording from start to end exactly as often as expected says
    (every sound of the game not named there: never). Whole sounds are sought, which none of the
    game's sounds resembles; head=True seeks only their first part, for sounds cut off by the
    next."""
    first, last = ear.server.index_of(start), ear.server.index_of(end)
    for name, template in ear.templates.items():
        if head and name not in expected:
            continue
        if head:
            template = template[:int(HEAD * RATE)]
        found = sound_server.onsets(ear.recording, template, first, last, HEARD)
        print(f"{name}{' (its beginning)' if head else ''}: heard {len(found)} times")
        player.check(len(found) == expected.get(name, 0),
                     f"{name} heard {len(found)} times, {expected.get(name, 0)} expected: "
                     f"at {[round(ear.server.time_of(at) - start, 3) for _, at in found]} s")


def report_timing(what, measured, low, high):
    """The benchmark's verdict on one moment: reported, never a failure."""
    verdict = "PASS" if low <= measured <= high else "MISS"
    print(f"{verdict} {what}: {measured:+.3f} s (target {low:+.2f} to {high:+.2f} s)")


def main(program, media, server_name, mode=None):
    timing = mode == "--timing"
    with Session() as session:
        server = sound_server.SERVERS[server_name](session.dir, session.env)
        try:
            server.start()
            launched = time.monotonic()
            game = session.start_program([program], extra_env=server.client_env())
            board = player.Board(session, media)
            shown = time.monotonic()
            pairs, turned_back = play_paced(board)
            # The dance ends in a fresh deal, dealt with the next game's start sound: wait until
            # the recording holds the whole of it.
            board.wait_new_deal(timeout=60)
            dealt = time.monotonic()
            start_sound = sound_server.read_wave(os.path.join(media, "Sstart.w"))
            server.wait_heard(dealt, LATE + len(start_sound) / RATE)
            ear = Ear(server, media)
            # Before the server goes: a client that loses its server says so.
            e2e_common.stop_process(game)
        finally:
            server.close()

        first_click = min([clicked_at for _, clicked_at, _ in pairs] +
                          [clicked_at for clicked_at, _ in turned_back])
        heard = [("start-up", ear.hear("start-up", "Sstart", launched, first_click - EARLY))]
        sixth_pair = pairs[-1]
        # The sixth pair's sound until the dance's first lap could begin.
        heard += judge_turns(ear, pairs, turned_back, last=sixth_pair[2] + LATE)
        sixth = heard[-1][1]
        sixth_index = ear.onset_index
        # Each victory sound is cut off by the next sound: the first after the dance's lap, most
        # of it heard; the second after one step. Sought between the sixth pair's sound and the
        # fresh deal, each after the one before has been heard. The sixth pair's sound still
        # plays where the search begins, so the other sounds are judged at the onset found.
        first = ear.hear("first victory sound", "Svic", (sixth_index + int(HEAD * RATE),),
                         dealt + LATE, length=VICTORY_WHOLE,
                         rivals=[name for name in ear.templates if name != "Sstart"],
                         onset_only=True)
        second = ear.hear("second victory sound", "Svic",
                          (ear.onset_index + int(VICTORY_WHOLE * RATE),), dealt + LATE,
                          length=HEAD, onset_only=True)
        start = ear.hear("next game's start sound", "Sstart",
                         (ear.onset_index + int(HEAD / 2 * RATE),), dealt + LATE,
                         rivals=["Svic"])
        ear.clean("next game's start sound", "Sstart", start)
        heard += [("first victory sound", first), ("second victory sound", second),
                  ("next game's start sound", start)]
        check_order(heard)
        # Heard whole: every pair's sound once, a turn-back sound for each mismatch, the start
        # sound of both games, the first victory sound (the second is cut off by the next start
        # sound); and from the sixth pair's sound on, the beginning of the victory sound twice.
        expected = {f"Snd{face}": 1 for face in range(1, 7)}
        expected.update({"Sdown": len(turned_back), "Svic": 1, "Sstart": 2})
        count_heard(ear, launched, dealt + LATE, expected)
        count_heard(ear, first - EARLY, dealt + LATE, {"Svic": 2}, head=True)
        print(f"{server_name}: {len(pairs)} pairs, {len(turned_back)} turn-backs, victory at "
              f"+{first - sixth:.3f} s and +{second - sixth:.3f} s, next start sound at "
              f"+{start - sixth:.3f} s after the sixth pair's sound")
        if timing:
            report_timing("first victory sound after the sixth pair's sound", first - sixth,
                          LAP - 0.2, LAP + 0.2)
            report_timing("second victory sound after the first", second - first, LAP - 0.1,
                          LAP + 0.1)
            report_timing("next game's start sound after the second victory sound",
                          start - second, 0.05, 0.25)
        print("program output:\n" + session.program_output())


if __name__ == "__main__":
    e2e_common.run_script(main)
