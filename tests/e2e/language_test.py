#!/usr/bin/python3
"""The game in German, read as a screen reader reads it: started with LANG=de_DE.UTF-8, the
window's caption, cards, status lines, buttons and menu, the clock after a card is turned, and
the options dialog all speak German on the accessibility bus.

Usage: language_test.py <program> <media folder>
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import e2e_player  # noqa: E402
from e2e_common import check, wait_for  # noqa: E402

CAPTION = "Willkommen bei Pairlume!"
GREETING = "Hallo, Tav. Finde die passenden Paare."
FACES = ("Sonne", "Blatt", "Tropfen", "Herz", "Stern", "Mond")
MENU = ["Datei", "Neues Spiel", "Einstellungen...", "Beenden"]
DIALOG = {
    "dialog": ["Optionen"],
    "panel": ["Spielername", "Info"],
    "radio button": ["Tav", "Quenna", "Birro", "Anderer Name"],
    "label": ["Webseite von Quillop Software"],
    "text": ["Anderer Spielername"],
    "push button": ["OK", "Abbrechen", "Anwenden"],
}


def named(a11y, nodes, role):
    return [node for node in nodes if a11y.role(node) == role]


def main(program, media):
    with e2e_common.Session(accessibility=True) as session:
        session.start_program([program], extra_env={"LANG": "de_DE.UTF-8"})
        window = session.find_window(CAPTION)
        board = e2e_player.Board(session, media, window)
        a11y = e2e_common.Accessibility()
        app = a11y.application("Pairlume")
        nodes = a11y.descendants(app)

        frames = [node.name for node in named(a11y, nodes, "frame")]
        check(frames == [CAPTION], f"the window is called {frames}")
        buttons = named(a11y, nodes, "push button")
        cards = [(node.name, node.description) for node in buttons[:12]]
        check(cards == [(f"Karte {n}, Reihe {(n - 1) // 4 + 1}, Spalte {(n - 1) % 4 + 1}",
                         "verdeckt") for n in range(1, 13)],
              f"the cards read {cards}")
        commands = [node.name for node in buttons[12:]]
        check(commands == ["Beenden", "Neues Spiel"], f"the buttons read {commands}")
        labels = named(a11y, nodes, "label")
        lines = [(a11y.text(node), node.description) for node in labels]
        check(lines == [(GREETING, "Meldung"), ("", "Spielzeit")],
              f"the status lines read {lines}")
        menu = [node.name for node in named(a11y, nodes, "menu item")]
        check(menu == MENU, f"the menu reads {menu}")

        # The first card turned tells its face in German, and starts the clock.
        card = buttons[0]
        board.click_card(0)

        def face():
            a11y.clear_cache(card)
            return card.description in FACES and card.description

        print(f"card 1 shows {wait_for(face, 'card 1 to tell its face', 20)!r}")
        clock = labels[1]

        def clock_reads(text):
            def probe():
                a11y.clear_cache(clock)
                return a11y.text(clock) == text

            return probe

        wait_for(clock_reads("Spielzeit: 1 Sekunde."), "the clock's first second", 20)
        wait_for(clock_reads("Spielzeit: 2 Sekunden."), "the clock's second second", 20)

        # File > Preferences... by its German access keys.
        session.focus(window)
        session.key("alt+d")
        session.key("e")
        dialog = wait_for(lambda: [node for node in a11y.descendants(app)
                                   if a11y.role(node) == "dialog"],
                          "the options dialog", 30)[0]
        inside = a11y.descendants(dialog)
        for role, names in DIALOG.items():
            found = [node.name for node in named(a11y, inside, role)
                     if role != "label" or node.name in names]
            check(found == names, f"the dialog's {role}s read {found}, expected {names}")
        about = [a11y.text(node) for node in named(a11y, inside, "label")
                 if node.name not in DIALOG["label"]]
        check(len(about) == 1 and about[0].startswith("Pairlume Version 1. Finde die sechs Paare")
              and about[0].endswith("MIT-Lizenz."), f"the About text reads {about}")
        check(not [line for line in session.program_output().splitlines()
                   if line.startswith("pairlume:")],
              f"the program reported an error:\n{session.program_output()}")
    print("the game and its dialog read in German")


if __name__ == "__main__":
    e2e_common.run_script(main)
