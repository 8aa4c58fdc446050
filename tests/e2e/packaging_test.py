#!/usr/bin/python3
"""Checks of the installed game and its Debian package.

  packaging_test.py validate  BUILD  the desktop entry and metainfo pass their validators and
                                     carry every shipped language
  packaging_test.py relocated BUILD  an install moved to another folder starts and deals, also
                                     in a shipped language
  packaging_test.py deb       BUILD  the package's control data, contents, and its program
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import e2e_player  # noqa: E402
from e2e_common import TestFailure  # noqa: E402

APP_ID = "org.pairlume.Pairlume"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
MEDIA = (["CardBack.b"] + [f"Card{i}.b" for i in range(1, 7)] +
         ["Sstart.w", "Sdown.w", "Svic.w"] + [f"Snd{i}.w" for i in range(1, 7)])
LANGUAGES = ("ar", "cs", "de", "el", "es", "fr", "he", "it", "ja", "ko", "nl", "pl", "pt_BR", "ru",
             "sv", "tr", "uk", "zh_CN", "zh_TW")
TRANSLATIONS = [f"translations/pairlume_{language}.qm" for language in LANGUAGES]

# Every file an install holds, relative to its prefix: nothing missing, nothing stray.
INSTALLED_FILES = sorted(
    ["bin/pairlume",
     f"share/applications/{APP_ID}.desktop",
     f"share/metainfo/{APP_ID}.metainfo.xml",
     "share/doc/pairlume/copyright",
     f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"] +
    [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES] +
    [f"share/pairlume/{name}" for name in MEDIA + TRANSLATIONS])

# Libraries the program links; dpkg-shlibdeps must have found each of them.
LINKED_PACKAGES = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                   "libpulse0")


class Failure(Exception):
    pass


def run(args, **kwargs):
    """Runs a command, returns its stdout; a non-zero exit fails with its output."""
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise Failure(f"{' '.join(map(str, args))} exited with {done.returncode}:\n"
                      f"{done.stdout}{done.stderr}")
    return done.stdout


def list_files(root):
    found = []
    for folder, _, files in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(found)


def check_file_list(found, where):
    missing = sorted(set(INSTALLED_FILES) - set(found))
    stray = sorted(set(found) - set(INSTALLED_FILES))
    if missing or stray:
        raise Failure(f"{where}: missing {missing}, unexpected {stray}")


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                entry[key] = value
    return entry


# ---- validators


def validate_metadata(desktop_file, metainfo_file):
    out = subprocess.run(["desktop-file-validate", desktop_file], capture_output=True, text=True)
    print(f"$ desktop-file-validate {desktop_file}\n{out.stdout}{out.stderr}"
          f"(exit {out.returncode})")
    # It prints nothing for a clean file; hints and warnings alike are findings.
    if out.returncode != 0 or (out.stdout + out.stderr).strip():
        raise Failure("desktop-file-validate reported findings")

    out = subprocess.run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo_file],
                         capture_output=True, text=True)
    print(f"$ appstreamcli validate --no-net {metainfo_file}\n{out.stdout}{out.stderr}"
          f"(exit {out.returncode})")
    findings = re.findall(r"^[EWI]: .*$", out.stdout + out.stderr, re.MULTILINE)
    if out.returncode != 0 or findings:
        raise Failure(f"appstreamcli reported: {findings}")


def cmd_validate(build):
    validate_metadata(f"{build}/share/applications/{APP_ID}.desktop",
                      f"{build}/share/metainfo/{APP_ID}.metainfo.xml")
    # The installed tree as a whole: the metainfo's launchable, the desktop entry and its icon
    # must find each other.
    with tempfile.TemporaryDirectory(prefix="pairlume-validate-") as tmp:
        run(["cmake", "--install", build, "--prefix", f"{tmp}/usr"])
        out = subprocess.run(["appstreamcli", "validate-tree", "--no-net", "--no-color", tmp],
                             capture_output=True, text=True)
        print(f"$ appstreamcli validate-tree --no-net <install>\n{out.stdout}{out.stderr}"
              f"(exit {out.returncode})")
        findings = re.findall(r"^[EWI]: .*$", out.stdout + out.stderr, re.MULTILINE)
        if out.returncode != 0 or findings:
            raise Failure(f"appstreamcli validate-tree reported: {findings}")
        # Neither validator looks for the program and icon the desktop entry names.
        entry = desktop_entry(f"{tmp}/usr/share/applications/{APP_ID}.desktop")
        wanted = [f"bin/{entry['Exec'].split()[0]}",
                  f"share/icons/hicolor/scalable/apps/{entry['Icon']}.svg"]
        wanted += [f"share/icons/hicolor/{s}x{s}/apps/{entry['Icon']}.png" for s in ICON_SIZES]
        missing = [w for w in wanted if not os.path.isfile(f"{tmp}/usr/{w}")]
        if missing:
            raise Failure(f"the desktop entry names files not installed: {missing}")
        check_translated_metadata(entry, f"{tmp}/usr/share/metainfo/{APP_ID}.metainfo.xml")


def check_translated_metadata(entry, metainfo_file):
    """The desktop entry and the metainfo speak every shipped language."""
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    root = ET.parse(metainfo_file).getroot()
    summaries = {e.get(lang): e.text for e in root.findall("summary")}
    paragraphs = {}
    for p in root.find("description").findall("p"):
        paragraphs.setdefault(p.get(lang), []).append(p.text)
    for language in LANGUAGES:
        for key in ("GenericName", "Comment", "Keywords"):
            value = entry.get(f"{key}[{language}]", "")
            if not value or value == entry[key]:
                raise Failure(f"the desktop entry has no {key}[{language}]: {value!r}")
        if summaries.get(language) in (None, summaries[None]):
            raise Failure(f"the metainfo has no {language} summary")
        if len(paragraphs.get(language, [])) != len(paragraphs[None]):
            raise Failure(f"the metainfo's description has {len(paragraphs.get(language, []))} "
                          f"{language} paragraphs, {len(paragraphs[None])} in English")
    print(f"desktop entry and metainfo translated into {', '.join(LANGUAGES)}")


# ---- running the installed program in an X server


def check_window(program, data_dir, language=None, caption=e2e_player.MAIN_CAPTION):
    """Starts PROGRAM in a fresh X server, in the given language (a LANG value) or English; its
    window must bear the caption and show twelve card backs. Returns the window's WM_CLASS as
    xprop prints it."""
    with e2e_common.Session() as session:
        session.start_program([program], extra_env={"LANG": language} if language else None)
        try:
            board = e2e_player.Board(session, data_dir, session.find_window(caption))
            board.wait_new_deal(30)
            wm_class = run(["xprop", "-id", str(board.window), "WM_CLASS"], env=session.env)
        except TestFailure as failure:
            raise Failure(f"{failure}\nprogram output:\n{session.program_output()}") from None
        _, _, width, height = session.window_geometry(board.window)
        print(f"window {board.window}: {width}x{height}, twelve card backs, {wm_class.strip()}")
        return wm_class


# ---- the tests


def cmd_relocated(build):
    with tempfile.TemporaryDirectory(prefix="pairlume-relocated-") as tmp:
        run(["cmake", "--install", build, "--prefix", f"{tmp}/a"])
        os.rename(f"{tmp}/a", f"{tmp}/b")
        root = f"{tmp}/b"
        found = list_files(root)
        print("installed files:\n  " + "\n  ".join(found))
        check_file_list(found, "install")
        if not os.access(f"{root}/bin/pairlume", os.X_OK):
            raise Failure("bin/pairlume is not executable")

        wm_class = check_window(f"{root}/bin/pairlume", f"{root}/share/pairlume")
        # The moved tree finds its compiled translations.
        check_window(f"{root}/bin/pairlume", f"{root}/share/pairlume", "nl_NL.UTF-8",
                     "Welkom bij Pairlume!")
        # Docks match the window to its desktop entry through this class.
        wm_class_name = desktop_entry(f"{root}/share/applications/{APP_ID}.desktop")[
            "StartupWMClass"]
        if f'"{wm_class_name}"' not in wm_class:
            raise Failure(f"StartupWMClass={wm_class_name} but the window has {wm_class}")


def cmd_deb(build):
    with tempfile.TemporaryDirectory(prefix="pairlume-deb-") as tmp:
        run(["cpack", "-G", "DEB", "--config", f"{build}/CPackConfig.cmake", "-B", f"{tmp}/out"])
        debs = glob.glob(f"{tmp}/out/*.deb")
        if len(debs) != 1:
            raise Failure(f"cpack made {debs}")
        deb = debs[0]
        print(f"package: {os.path.basename(deb)}")
        arch = run(["dpkg", "--print-architecture"]).strip()
        if os.path.basename(deb) != f"pairlume_1.0.0_{arch}.deb":
            raise Failure(f"unexpected package file name {os.path.basename(deb)}")

        control = run(["dpkg-deb", "-f", deb])
        print(control)
        fields = dict(re.findall(r"^(\S+): (.*)$", control, re.MULTILINE))
        for key, value in (("Package", "pairlume"), ("Version", "1.0.0"),
                           ("Section", "games"), ("Architecture", arch)):
            if fields.get(key) != value:
                raise Failure(f"{key}: {fields.get(key)!r}, expected {value!r}")
        depends = [d.strip() for d in fields.get("Depends", "").split(",")]
        for package in LINKED_PACKAGES:
            if not any(re.fullmatch(rf"{re.escape(package)} \(>= [^)]+\)", d) for d in depends):
                raise Failure(f"Depends lacks a versioned {package}: {depends}")

        # Contents: the same files as an install into /usr, owned by root, with sane modes.
        listing = run(["dpkg-deb", "-c", deb]).splitlines()
        files = {}
        for line in listing:
            mode, owner, _, _, _, path = line.split(None, 5)
            if owner != "root/root":
                raise Failure(f"{path} is owned by {owner}")
            if not mode.startswith("d"):
                files[path.removeprefix("./usr/")] = mode
            elif mode != "drwxr-xr-x":
                raise Failure(f"folder {path} has mode {mode}")
        check_file_list(sorted(files), "package")
        for path, mode in files.items():
            want = "-rwxr-xr-x" if path == "bin/pairlume" else "-rw-r--r--"
            if mode != want:
                raise Failure(f"{path} has mode {mode}, expected {want}")

        # apt resolves its dependencies against this system (a simulation: nothing changes).
        out = run(["apt-get", "install", "--simulate", "--no-install-recommends",
                   "-o", "Debug::NoLocking=1", deb])
        if not re.search(r"^Inst pairlume |pairlume is already the newest", out, re.MULTILINE):
            raise Failure(f"apt-get would not install the package:\n{out}")
        print("apt-get --simulate: " + "; ".join(
            line for line in out.splitlines() if line.startswith(("Inst", "Conf"))))

        # The unpacked tree is relocated from /usr, so its program runs where it lies.
        run(["dpkg-deb", "-x", deb, f"{tmp}/root"])
        binary = f"{tmp}/root/usr/bin/pairlume"
        if ".debug_info" in run(["objdump", "-h", binary]):
            raise Failure("the packaged program is not stripped")
        check_window(binary, f"{tmp}/root/usr/share/pairlume")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=("validate", "relocated", "deb"))
    parser.add_argument("build", help="the build folder")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    try:
        {"validate": cmd_validate, "relocated": cmd_relocated, "deb": cmd_deb}[args.check](build)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
