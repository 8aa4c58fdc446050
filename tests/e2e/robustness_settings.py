"""A damaged settings file, seen through the real program under X: each file listed in
tests/data/damaged-settings.json (random bytes, broken UTF-8, a NUL in the name, a name of 5 MB).
For each, the main window must come up and deal, the options dialog must open, and its Apply
must leave a clean file that holds the name typed.

The cases run one after another in one X server and bus, the program started afresh for each;
every case runs even when one before it failed.

Usage: robustness_settings.py <program> <media folder> [case...]
with case among the listed ones (all when none is named).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, TestFailure, check, wait_for  # noqa: E402
import e2e_player as player  # noqa: E402
import settings_file  # noqa: E402

TYPED = "Nova Ray"


CASES = settings_file.damaged_files()


def clean_file_with_name(path):
    """None when the file is clean and holds TYPED as the name, else what is wrong with it."""
    data = settings_file.read(path)
    if data is None:
        return "the file is missing"
    if b"\0" in data:
        return "the file holds a NUL"
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        return f"the file is not UTF-8: {error}"
    if len(data) > 64 * 1024:
        return f"the file is {len(data)} bytes long: the old name, or junk, was kept"
    sections = {}
    section = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            section = sections.setdefault(line[1:-1], {})
        elif "=" in line and section is not None:
            key, value = line.split("=", 1)
            section[key] = value
    if sections.get("Settings", {}).get("PlayerName") != TYPED:
        return f"no PlayerName={TYPED} under [Settings]: {text[:300]!r}"
    return None


def check_case(session, program, media, case):
    settings = os.path.join(session.env["XDG_CONFIG_HOME"], "Pairlume", "Pairlume.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "wb") as f:
        f.write(CASES[case])

    with player.Program(session, [program], name=f"program-{case}") as game:
        board = player.Board(session, media)
        board.wait_new_deal()

        player.apply_name_in_options(session, board, TYPED)

        problems = []

        def applied():
            problems[:] = [clean_file_with_name(settings)]
            return problems[0] is None

        try:
            wait_for(applied, "Apply to write the settings file", 30)
        except TestFailure:
            raise TestFailure(f"after Apply: {problems[0]}") from None
        check(game.alive(), f"the program ended; stderr:\n{game.stderr()}")
        print(f"{case}: window dealt, options opened, Apply wrote a clean file of "
              f"{os.path.getsize(settings)} bytes naming {TYPED!r}")
    # The next case must not find this program's windows.
    for caption in (player.MAIN_CAPTION, "Options"):
        session.wait_window_gone(caption)


def main(program, media, *cases):
    cases = cases or tuple(CASES)
    failures = []
    with Session() as session:
        for case in cases:
            check(case in CASES, f"no case {case!r}; the cases are {', '.join(CASES)}")
            try:
                check_case(session, program, media, case)
            except TestFailure as failure:
                print(f"{case}: FAIL: {failure}")
                failures.append(case)
    check(not failures, f"{len(failures)} of {len(cases)} damaged files failed: "
          f"{', '.join(failures)}")


if __name__ == "__main__":
    e2e_common.run_script(main)
