#!/usr/bin/python3
"""Checks of the installed game and its Debian package.

  packaging_test.py validate  BUILD  the desktop entry and metainfo pass their validators and
                                     carry every shipped language
  packaging_test.py relocated BUILD  an install moved to another folder starts and deals, also
                                     in a shipped language
  packaging_test.py build     BUILD  builds the source and binary packages from debian/ with
                                     dpkg-buildpackage, in BUILD/debian-package
  packaging_test.py deb       BUILD  the package's control data, contents, and its program
  packaging_test.py lintian   BUILD  lintian finds nothing but the tags docs/packaging.md explains
  packaging_test.py hardening BUILD  the program has every protection of Debian's build flags
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import e2e_player  # noqa: E402
from e2e_common import TestFailure  # noqa: E402

APP_ID = "org.pairlume.Pairlume"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
MEDIA = (["CardBack.b"] + [f"Card{i}.b" for i in range(1, 7)] +
         ["Sstart.w", "Sdown.w", "Svic.w"] + [f"Snd{i}.w" for i in range(1, 7)])
LANGUAGES = ("ar", "bn", "ca", "cs", "da", "de", "el", "es", "fa", "fi", "fr", "he", "hi", "hu",
             "id", "it", "ja", "ko", "nb", "nl", "pl", "pt", "pt_BR", "ro", "ru", "sv", "th", "tr",
             "uk", "vi", "zh_CN", "zh_TW")
TRANSLATIONS = [f"translations/pairlume_{language}.qm" for language in LANGUAGES]

# Every file an install holds, relative to its prefix: nothing missing, nothing stray.
INSTALLED_FILES = sorted(
    ["bin/pairlume",
     f"share/applications/{APP_ID}.desktop",
     "share/man/man6/pairlume.6",
     f"share/metainfo/{APP_ID}.metainfo.xml",
     "share/doc/pairlume/copyright",
     f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"] +
    [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES] +
    [f"share/pairlume/{name}" for name in MEDIA + TRANSLATIONS])

# The Debian package holds the same, with the program in games/, the manual page compressed, and
# the changelog.
PACKAGED_FILES = sorted(
    [{"bin/pairlume": "games/pairlume",
      "share/man/man6/pairlume.6": "share/man/man6/pairlume.6.gz"}.get(f, f)
     for f in INSTALLED_FILES] + ["share/doc/pairlume/changelog.gz"])

# Libraries the program links; dpkg-shlibdeps must have found each of them.
LINKED_PACKAGES = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")
# Libraries the program loads while it runs, which dpkg-shlibdeps cannot see: debian/control
# names them, and the program must not link them.
LOADED_PACKAGES = {"libpulse0": "libpulse.so.0"}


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


def check_file_list(found, where, expected=INSTALLED_FILES):
    missing = sorted(set(expected) - set(found))
    stray = sorted(set(found) - set(expected))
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

    appstreamcli_validate("validate", metainfo_file)


def appstreamcli_validate(command, path, shown=None):
    """Runs `appstreamcli COMMAND` on a file or tree; its errors, warnings and hints (E:, W:, I:
    lines) are all findings."""
    out = subprocess.run(["appstreamcli", command, "--no-net", "--no-color", path],
                         capture_output=True, text=True)
    print(f"$ appstreamcli {command} --no-net {shown or path}\n{out.stdout}{out.stderr}"
          f"(exit {out.returncode})")
    findings = re.findall(r"^[EWI]: .*$", out.stdout + out.stderr, re.MULTILINE)
    if out.returncode != 0 or findings:
        raise Failure(f"appstreamcli {command} reported: {findings}")


def cmd_validate(build):
    validate_metadata(f"{build}/share/applications/{APP_ID}.desktop",
                      f"{build}/share/metainfo/{APP_ID}.metainfo.xml")
    # The installed tree as a whole: the metainfo's launchable, the desktop entry and its icon
    # must find each other.
    with tempfile.TemporaryDirectory(prefix="pairlume-validate-") as tmp:
        run(["cmake", "--install", build, "--prefix", f"{tmp}/usr"])
        appstreamcli_validate("validate-tree", tmp, shown="<install>")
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


SOURCE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
VERSION = "1.0.0"

# The tags lintian --pedantic reports that stay, each with its reason in docs/packaging.md.
# Any other tag fails the test: no error, no warning, no hardening tag at any level.
EXPECTED_LINTIAN_TAGS = {"image-file-has-unexpected-name"}


def package_folder(build):
    return f"{build}/debian-package"


def package_file(build, name):
    path = f"{package_folder(build)}/{name}"
    if not os.path.isfile(path):
        raise Failure(f"{path} is missing: has packaging.build run?")
    return path


def copy_source(target):
    """Copies the source tree as a clean clone holds it: the files git tracks and new files it
    does not ignore, or, outside a git checkout, everything but build folders."""
    if os.path.isdir(f"{SOURCE}/.git") or os.path.isfile(f"{SOURCE}/.git"):
        listing = run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others",
                       "--exclude-standard"])
        files = [f for f in listing.split("\0") if f and os.path.lexists(f"{SOURCE}/{f}")]
        for name in files:
            os.makedirs(os.path.dirname(f"{target}/{name}"), exist_ok=True)
            shutil.copy2(f"{SOURCE}/{name}", f"{target}/{name}", follow_symlinks=False)
    else:
        shutil.copytree(SOURCE, target, symlinks=True,
                        ignore=shutil.ignore_patterns("build*", "__pycache__"))


def cmake_cache_value(build, name):
    with open(f"{build}/CMakeCache.txt", encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep and key.split(":")[0] == name:
                return value
    return ""


def cmd_build(build):
    """The package built the Debian way, source and binary, from a copy of the source in a fixed
    folder (so a compiler cache finds the same paths each time). The unit and widget tests are
    not run again here: the same test command runs them."""
    folder = package_folder(build)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    copy_source(f"{folder}/pairlume")
    env = dict(os.environ, DEB_BUILD_OPTIONS=f"nocheck parallel={os.cpu_count() or 1}")
    launcher = cmake_cache_value(build, "CMAKE_CXX_COMPILER_LAUNCHER")
    if launcher:
        env["CMAKE_CXX_COMPILER_LAUNCHER"] = launcher
    started = time.monotonic()
    out = subprocess.run(["dpkg-buildpackage", "-us", "-uc"], cwd=f"{folder}/pairlume", env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(out.stdout[-3000:])
    if out.returncode != 0:
        raise Failure(f"dpkg-buildpackage exited with {out.returncode}")
    print(f"dpkg-buildpackage: {time.monotonic() - started:.0f} s")
    print("built: " + ", ".join(sorted(os.listdir(folder))))


def extract(deb, target):
    run(["dpkg-deb", "-x", deb, target])
    return target


def cmd_deb(build):
    arch = run(["dpkg", "--print-architecture"]).strip()
    deb = package_file(build, f"pairlume_{VERSION}_{arch}.deb")
    print(f"package: {os.path.basename(deb)}")
    control = run(["dpkg-deb", "-f", deb])
    print(control)
    fields = dict(re.findall(r"^(\S+): (.*)$", control, re.MULTILINE))
    for key, value in (("Package", "pairlume"), ("Version", VERSION), ("Section", "games"),
                       ("Architecture", arch),
                       ("Recommends", "fonts-noto-cjk, fonts-noto-core, libthai0, "
                                      "pipewire-pulse | pulseaudio, qt6-translations-l10n, "
                                      "qt6-wayland")):
        if fields.get(key) != value:
            raise Failure(f"{key}: {fields.get(key)!r}, expected {value!r}")
    depends = [d.strip() for d in fields.get("Depends", "").split(",")]
    for package in LINKED_PACKAGES + tuple(LOADED_PACKAGES):
        if not any(re.fullmatch(rf"{re.escape(package)} \(>= [^)]+\)", d) for d in depends):
            raise Failure(f"Depends lacks a versioned {package}: {depends}")

    # Contents: the install's files in Debian's places, owned by root, with sane modes.
    files = {}
    for line in run(["dpkg-deb", "-c", deb]).splitlines():
        mode, owner, _, _, _, path = line.split(None, 5)
        if owner != "root/root":
            raise Failure(f"{path} is owned by {owner}")
        if not mode.startswith("d"):
            files[path.removeprefix("./usr/")] = mode
        elif mode != "drwxr-xr-x":
            raise Failure(f"folder {path} has mode {mode}")
    check_file_list(sorted(files), "package", PACKAGED_FILES)
    for path, mode in files.items():
        want = "-rwxr-xr-x" if path == "games/pairlume" else "-rw-r--r--"
        if mode != want:
            raise Failure(f"{path} has mode {mode}, expected {want}")

    # The debugging symbols went into their own package, found by the program's build id.
    dbgsym = package_file(build, f"pairlume-dbgsym_{VERSION}_{arch}.deb")
    debug_files = [line.split()[-1] for line in run(["dpkg-deb", "-c", dbgsym]).splitlines()
                   if line.endswith(".debug")]
    if len(debug_files) != 1:
        raise Failure(f"the -dbgsym package holds {debug_files}")
    print(f"{os.path.basename(dbgsym)}: {debug_files[0]}")

    # apt resolves its dependencies against this system (a simulation: nothing changes).
    out = run(["apt-get", "install", "--simulate", "--no-install-recommends",
               "-o", "Debug::NoLocking=1", deb])
    if not re.search(r"^Inst pairlume |pairlume is already the newest", out, re.MULTILINE):
        raise Failure(f"apt-get would not install the package:\n{out}")
    print("apt-get --simulate: " + "; ".join(
        line for line in out.splitlines() if line.startswith(("Inst", "Conf"))))

    with tempfile.TemporaryDirectory(prefix="pairlume-deb-") as tmp:
        root = extract(deb, f"{tmp}/root")
        program = f"{root}/usr/games/pairlume"
        if ".debug_info" in run(["objdump", "-h", program]):
            raise Failure("the packaged program is not stripped")
        needed = re.findall(r"NEEDED\s+(\S+)", run(["objdump", "-p", program]))
        linked = sorted(set(needed) & set(LOADED_PACKAGES.values()))
        if linked:
            raise Failure(f"the program links {linked}, which it should load when it needs them")
        # The manual page reads without a complaint from man or groff.
        page = f"{root}/usr/share/man/man6/pairlume.6.gz"
        out = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                             env=dict(os.environ, MANWIDTH="80", MAN_KEEP_STDERR="1"))
        if out.returncode != 0 or out.stderr.strip() or "memory card game" not in out.stdout:
            raise Failure(f"man --warnings {page}: exit {out.returncode}\n{out.stderr}")
        print(f"man --warnings: {len(out.stdout.splitlines())} lines, no warning")
        # The desktop entry's command is the packaged program, on a Debian user's PATH.
        command = desktop_entry(f"{root}/usr/share/applications/{APP_ID}.desktop")["Exec"]
        if command.split()[0] != "pairlume":
            raise Failure(f"the desktop entry runs {command}")
        # The unpacked tree is relocated from /usr, so its program runs where it lies: in
        # English with twelve card backs, and through the package's own smoke test in German.
        check_window(program, f"{root}/usr/share/pairlume")
        print(run([f"{SOURCE}/debian/tests/smoke", program]).strip())


def cmd_lintian(build):
    arch = run(["dpkg", "--print-architecture"]).strip()
    changes = package_file(build, f"pairlume_{VERSION}_{arch}.changes")
    # The source package, the binary package and its -dbgsym, at every level lintian has.
    out = subprocess.run(["lintian", "--no-cfg", "--pedantic", "--display-info",
                          "--display-experimental", "--tag-display-limit", "0", changes],
                         capture_output=True, text=True)
    print(f"$ lintian --pedantic --display-info --display-experimental {changes}\n"
          f"{out.stdout}{out.stderr}(exit {out.returncode})")
    tags = re.findall(r"^([EWIPX]): (\S+?)(?: \w+)?: (\S+)(.*)$", out.stdout, re.MULTILINE)
    unexpected = [f"{level}: {package}: {tag}{extra}" for level, package, tag, extra in tags
                  if level in "EW" or tag.startswith("hardening")
                  or tag not in EXPECTED_LINTIAN_TAGS]
    if unexpected or out.returncode != 0:
        raise Failure("lintian reported:\n  " + "\n  ".join(unexpected))
    gone = sorted(set(EXPECTED_LINTIAN_TAGS) - {tag for _, _, tag, _ in tags})
    if gone:
        raise Failure(f"tags listed as expected no longer appear (update docs/packaging.md): {gone}")
    print(f"lintian: {len(tags)} tags, all explained in docs/packaging.md")


# What hardening-check reports for a program built with every hardening flag of Debian 12's
# dpkg-buildflags. It also looks for stack clash protection and control flow integrity, which
# those flags do not ask for, and exits with 1 for them.
HARDENING = ("Position Independent Executable: yes", "Stack protected: yes",
             "Fortify Source functions: yes", "Read-only relocations: yes",
             "Immediate binding: yes")


def cmd_hardening(build):
    arch = run(["dpkg", "--print-architecture"]).strip()
    deb = package_file(build, f"pairlume_{VERSION}_{arch}.deb")
    with tempfile.TemporaryDirectory(prefix="pairlume-hardening-") as tmp:
        program = f"{extract(deb, tmp)}/usr/games/pairlume"
        out = subprocess.run(["hardening-check", program], capture_output=True, text=True)
    print(f"$ hardening-check usr/games/pairlume\n{out.stdout}{out.stderr}"
          f"(exit {out.returncode})")
    report = [line.strip() for line in out.stdout.splitlines()]
    missing = [want for want in HARDENING if not any(line.startswith(want) for line in report)]
    if missing:
        raise Failure(f"hardening-check lacks: {missing}")


def main():
    parser = argparse.ArgumentParser()
    checks = {"validate": cmd_validate, "relocated": cmd_relocated, "build": cmd_build,
              "deb": cmd_deb, "lintian": cmd_lintian, "hardening": cmd_hardening}
    parser.add_argument("check", choices=sorted(checks))
    parser.add_argument("build", help="the build folder")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    try:
        checks[args.check](build)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
