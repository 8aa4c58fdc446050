#!/usr/bin/python3
"""The game in German, read as a screen reader reads it: started with LANG=de_DE.UTF-8, the
window's caption, cards, status lines, buttons and menu, the clock after a card is turned, and
the options dialog all speak German on the accessibility bus. Then in Arabic, Japanese, Hindi
and Thai: the caption, card 1 before and after it is turned and the clock read in the language,
as its translation file gives them; the Arabic window is mirrored, card 1 at the top right and
New Game left of Quit. Japanese, Hindi and Thai once more without their scripts' fonts installed
(no CJK, Devanagari or Thai font), as fontconfig sees it: the game plays as before and says
nothing about fonts.

Usage: language_test.py <program> <media folder> [--screenshots <folder>]
With --screenshots, the Arabic, Japanese, Hindi and Thai windows are saved there as PNG files to
be looked at.
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import e2e_player  # noqa: E402
from e2e_common import check, wait_for  # noqa: E402

CAPTION = "Willkommen bei Pairlume!"
GREETING = "Hallo, Tav. Finde die passenden Paare."
FACES = ("Sonne", "Blatt", "Tropfen", "Herz", "Stern", "Mond")
MENU = ["Datei", "Neues Spiel", "Pause", "Klänge", "Einstellungen...", "Bestzeiten...",
        "Beenden"]
DIALOG = {
    "dialog": ["Optionen"],
    "panel": ["Spielername", "Info"],
    "radio button": ["Tav", "Quenna", "Birro", "Anderer Name"],
    "label": ["Webseite von Quillop Software"],
    "text": ["Eigener Spielername"],
    "push button": ["OK", "Abbrechen", "Anwenden"],
}


TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                            "translations")


class Translation:
    """The texts of one language's .ts file, looked up as the program looks them up."""

    def __init__(self, language):
        self.texts = {}
        path = os.path.join(TRANSLATIONS, f"pairlume_{language}.ts")
        check(os.path.isfile(path), f"there is no translation {path}")
        for context in ET.parse(path).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                element = message.find("translation")
                forms = [form.text or "" for form in element.findall("numerusform")]
                self.texts[(name, message.findtext("source"))] = forms or [element.text or ""]

    def text(self, context, source):
        return self.texts[(context, source)][0]

    def counted(self, context, source, n):
        """Every way the language may say the text for n: one of its plural forms."""
        return {form.replace("%n", str(n)) for form in self.texts[(context, source)]}


def find_window_with(session, caption):
    """The shown window with exactly this caption. xdotool's name search cannot match letters
    beyond ASCII, so the windows whose name holds the game's name are read and compared."""
    def probe():
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Pairlume"],
                              env=session.env, capture_output=True, text=True, timeout=10)
        return next((window for window in done.stdout.split()
                     if session.window_name(window) == caption), None)

    return wait_for(probe, f"a window named {caption!r}", 30, interval=0.05)


# fontconfig as on a desktop without fonts-noto-cjk and fonts-noto-core (whose Devanagari and
# Thai faces are the only ones installed): the game must still start and play, and say nothing
# about fonts.
WITHOUT_SCRIPT_FONTS = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont>
    <glob>*CJK*</glob><glob>*Devanagari*</glob><glob>*Thai*</glob>
  </rejectfont></selectfont>
</fontconfig>
"""


def read_in_language(session, program, language, locale, screenshots, extra_env=None):
    """Starts the game in the language and reads the caption, card 1 and the clock."""
    ts = Translation(language)
    caption = ts.text("GameTexts", "Welcome to %1!").replace("%1", "Pairlume")
    card_name = ts.text("pairlume::frmMain", "Card %1")
    place = ts.text("pairlume::ButtonGrid", "%1, row %2, column %3")
    face_down = ts.text("pairlume::frmMain", "face down")
    faces = {ts.text("pairlume::frmMain", face)
             for face in ("Sun", "Leaf", "Drop", "Heart", "Star", "Moon")}
    process = session.start_program([program], extra_env={"LANG": locale, **(extra_env or {})})
    window = find_window_with(session, caption)
    a11y = e2e_common.Accessibility()
    app = a11y.application("Pairlume")
    nodes = a11y.descendants(app)
    frames = [node.name for node in named(a11y, nodes, "frame")]
    check(frames == [caption], f"{language}: the window is called {frames}, not {caption!r}")
    buttons = named(a11y, nodes, "push button")
    cards = [(node.name, node.description) for node in buttons[:12]]
    # Each card's name ends with its row and column, counted in the language's reading order.
    names = [place.replace("%1", card_name.replace("%1", str(n)))
             .replace("%2", str((n - 1) // 4 + 1)).replace("%3", str((n - 1) % 4 + 1))
             for n in range(1, 13)]
    check(cards == [(name, face_down) for name in names], f"{language}: the cards read {cards}")

    def left(node):
        return node.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS).x

    card_1, card_2, card_12 = buttons[0], buttons[1], buttons[11]
    quit_button, new_game = buttons[12], buttons[13]
    places = [left(node) for node in (card_1, card_2, card_12, quit_button, new_game)]
    if language in ("ar", "he"):
        # Mirrored: card 1 at the top right, card 12 at the bottom left, New Game left of Quit.
        check(places[0] > places[1] > places[2] and places[3] > places[4],
              f"{language}: the window is not mirrored (card 1, 2, 12, Quit, New Game at x "
              f"{places})")
    else:
        check(places[0] < places[1] < places[2] and places[3] < places[4],
              f"{language}: the window is not laid out from the left (x {places})")

    # Card 1 has the focus when the window opens: Space turns it, and the clock starts.
    session.focus(window)
    session.key("space")

    def face():
        a11y.clear_cache(card_1)
        return card_1.description in faces and card_1.description

    print(f"{language}: card 1 shows {wait_for(face, 'card 1 to tell its face', 20)!r}")
    clock = named(a11y, nodes, "label")[1]

    def clock_reads(n):
        def probe():
            a11y.clear_cache(clock)
            return a11y.text(clock) in ts.counted("GameTexts", "Elapsed time: %n seconds.", n)

        return probe

    wait_for(clock_reads(1), f"{language}: the clock's first second", 20)
    wait_for(clock_reads(2), f"{language}: the clock's second second", 20)
    print(f"{language}: the clock reads {a11y.text(clock)!r}")
    if screenshots:
        x, y, width, height = session.window_geometry(window)
        path = os.path.join(screenshots, f"pairlume-{language}.png")
        session.capture(x, y, width, height).save_png(path)
        print(f"{language}: the window is in {path}")
    check(not [line for line in session.program_output().splitlines()
               if line.startswith("pairlume:")],
          f"{language}: the program reported an error:\n{session.program_output()}")
    stop_program(session, process)


def named(a11y, nodes, role):
    return [node for node in nodes if a11y.role(node) == role]


def main(program, media, *options):
    screenshots = options[1] if len(options) == 2 and options[0] == "--screenshots" else None
    # One session for all: the accessibility library stays with the first bus it meets.
    with e2e_common.Session(accessibility=True) as session:
        read_in_german(session, program, media)
        for language, locale in (("ar", "ar_EG.UTF-8"), ("ja", "ja_JP.UTF-8"),
                                 ("hi", "hi_IN.UTF-8"), ("th", "th_TH.UTF-8")):
            read_in_language(session, program, language, locale, screenshots)
        fonts = os.path.join(session.dir, "without-script-fonts.conf")
        with open(fonts, "w", encoding="utf-8") as f:
            f.write(WITHOUT_SCRIPT_FONTS)
        for language, locale in (("ja", "ja_JP.UTF-8"), ("hi", "hi_IN.UTF-8"),
                                 ("th", "th_TH.UTF-8")):
            before = len(session.program_output())
            read_in_language(session, program, language, locale, None,
                             extra_env={"FONTCONFIG_FILE": fonts})
            said = session.program_output()[before:]
            check("font" not in said.lower(),
                  f"{language} without its fonts the game said:\n{said}")
    print("the game reads in Arabic, Japanese, Hindi and Thai")


def stop_program(session, process):
    """Ends the game and waits until it has left the accessibility bus."""
    e2e_common.stop_process(process)
    a11y = e2e_common.Accessibility()

    def gone():
        desktop = a11y.pyatspi.Registry.getDesktop(0)
        return all(desktop.getChildAtIndex(i) is None
                   or desktop.getChildAtIndex(i).name != "Pairlume"
                   for i in range(desktop.childCount))

    wait_for(gone, "the game to leave the accessibility bus", 30, interval=0.1)


def read_in_german(session, program, media):
    process = session.start_program([program], extra_env={"LANG": "de_DE.UTF-8"})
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
    # Pause and Sounds are checkable entries, which a bridge may call check menu items.
    menu = [node.name for node in nodes
            if a11y.role(node) in ("menu item", "check menu item")]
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
    stop_program(session, process)
    print("the game and its dialog read in German")


if __name__ == "__main__":
    e2e_common.run_script(main)
