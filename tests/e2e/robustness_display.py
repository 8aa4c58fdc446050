"""No display to open: DISPLAY unset, pointing at no X server, or garbage; a Wayland display
that is not there; command lines and environments Qt reads its own way (an empty
QT_QPA_PLATFORM, -platform with no value, an empty platform list, two -display options of which
Qt takes the last); a Wayland display with no Wayland platform plugin installed (the plugin
folder hidden in a mount namespace of the program's own); what xcb accepts and Xlib or
libwayland-client then refuse (a screen the X server does not have, an empty WAYLAND_DISPLAY, a
WAYLAND_SOCKET that is not open, a relative XDG_RUNTIME_DIR); a platform name no installed
plugin has. The program must print one line naming the display, the missing package, the wrong
variable or the platforms Qt can use, and end with status 1, not abort with a core dump.

Usage: robustness_display.py <program> <Qt's plugin folder>
"""

import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import Session, check  # noqa: E402

# A display number no X server on this machine listens on.
NOWHERE = next(f":{n}" for n in range(4242, 4342)
               if not os.path.exists(f"/tmp/.X11-unix/X{n}"))


NO_X = f'Pairlume: cannot open display "{NOWHERE}"'
NO_PLUGIN = "Pairlume: the Wayland platform plugin is not installed (package qt6-wayland)"


def unknown_platform(name):
    """The line for a platform name no plugin has: it names it, then the platforms the
    installed plugins offer, among them Qt's own xcb and offscreen."""
    pattern = re.compile(r'Pairlume: unknown platform "' + re.escape(name)
                         + r'" \(the platforms here: (.+)\)')

    def matches(lines):
        found = len(lines) == 1 and pattern.fullmatch(lines[0])
        offered = found.group(1).split(", ") if found else []
        return {"xcb", "offscreen"} <= set(offered) and name not in offered
    return matches


def cases(runtime, usual_runtime, x_display):
    """name: (arguments, environment changes (None to remove), whether Qt's platform plugins
    are hidden, and the one line the program must print, or a test of the lines printed)."""
    return {
        "unset": ([], {"DISPLAY": None}, False, 'Pairlume: cannot open display ""'),
        "nowhere": ([], {"DISPLAY": NOWHERE}, False, NO_X),
        "garbage": ([], {"DISPLAY": "%garbage%"}, False,
                    'Pairlume: cannot open display "%garbage%"'),
        "wayland": ([], {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland",
                         "WAYLAND_DISPLAY": "wayland-nowhere"}, False,
                    f'Pairlume: cannot open Wayland display "{runtime}/wayland-nowhere"'),
        "empty QT_QPA_PLATFORM": ([], {"DISPLAY": NOWHERE, "QT_QPA_PLATFORM": ""}, False, NO_X),
        "-platform with no value": (["-platform"], {"DISPLAY": NOWHERE}, False, NO_X),
        "empty platform list": (["-platform", ";"], {"DISPLAY": NOWHERE}, False, NO_X),
        "the last -display": (["-display", x_display, "-display", NOWHERE],
                              {"DISPLAY": x_display}, False, NO_X),
        "no Wayland plugin": ([], {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland",
                                   "WAYLAND_DISPLAY": "wayland-listening"}, True, NO_PLUGIN),
        "a screen the server lacks": ([], {"DISPLAY": x_display + ".1"}, False,
                                      f'Pairlume: display "{x_display}.1" has no screen 1'),
        "empty WAYLAND_DISPLAY": ([], {"DISPLAY": None, "WAYLAND_DISPLAY": "",
                                       "XDG_RUNTIME_DIR": usual_runtime}, False,
                                  'Pairlume: cannot open display ""'),
        "stale WAYLAND_SOCKET": ([], {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland",
                                      "WAYLAND_SOCKET": "9"}, False,
                                 'Pairlume: WAYLAND_SOCKET="9" is no open connection to a'
                                 ' Wayland display'),
        "relative XDG_RUNTIME_DIR": ([], {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland",
                                          "WAYLAND_DISPLAY": "wayland-listening",
                                          "XDG_RUNTIME_DIR": "runtime"}, False,
                                     'Pairlume: XDG_RUNTIME_DIR="runtime" is not a full path'),
        "x11 for xcb": ([], {"DISPLAY": x_display, "QT_QPA_PLATFORM": "x11"}, False,
                        unknown_platform("x11")),
        "a space in the platform list": ([], {"DISPLAY": NOWHERE,
                                              "QT_QPA_PLATFORM": "xcb; wayland"}, False,
                                         unknown_platform(" wayland")),
    }


def hiding_plugins(folder, plugins):
    """The start of a command line that runs a program in a mount namespace of its own, where
    Qt's platform plugin folder is an empty one."""
    empty = os.path.join(folder, "no-plugins")
    os.makedirs(empty, exist_ok=True)
    unshare = ["unshare", "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        unshare.append("--map-root-user")
    return unshare + ["sh", "-c", 'mount --bind "$0" "$1" && shift && exec "$@"',
                      empty, os.path.join(plugins, "platforms")]


def main(program, plugins):
    program = os.path.abspath(program)
    folder = tempfile.mkdtemp(prefix="pairlume-display-")
    failures = []
    # A Wayland display that takes connections: only the missing plugin stands in the way.
    # Another at the usual name, wayland-0, in a runtime folder of its own.
    compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    usual = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        compositor.bind(os.path.join(runtime, "wayland-listening"))
        compositor.listen(16)
        usual_runtime = os.path.join(folder, "usual-runtime")
        os.makedirs(usual_runtime, mode=0o700)
        usual.bind(os.path.join(usual_runtime, "wayland-0"))
        usual.listen(16)
        # A real X server with one screen, for the -display the program must not check in place
        # of Qt's and for a screen it does not have.
        with Session() as session:
            run_cases(program, plugins, folder, runtime, usual_runtime, session.display,
                      failures)
    finally:
        compositor.close()
        usual.close()
        shutil.rmtree(folder, ignore_errors=True)
    check(not failures, f"wrong behaviour without a display: {', '.join(failures)}")


def run_cases(program, plugins, folder, runtime, usual_runtime, x_display, failures):
    base = {key: value for key, value in os.environ.items()
            if key not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                           "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH")}
    base.update({"HOME": folder, "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                 "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                 "PULSE_SERVER": "unix:" + os.path.join(folder, "no-pulse-server")})
    for name, (arguments, changes, hidden, expected) in cases(runtime, usual_runtime,
                                                              x_display).items():
        env = dict(base)
        for key, value in changes.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        command = (hiding_plugins(folder, plugins) if hidden else []) + [program] + arguments
        done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60, cwd=folder)
        lines = done.stderr.decode("utf-8", "replace").splitlines()
        problems = []
        if done.returncode != 1:
            problems.append(f"exit status {done.returncode}, not 1")
        if callable(expected) and not expected(lines):
            problems.append(f"standard error {lines!r}")
        elif not callable(expected) and lines != [expected]:
            problems.append(f"standard error {lines!r}, not [{expected!r}]")
        if os.path.exists(os.path.join(folder, "core")):
            problems.append("a core file was written")
        print(f"{name}: status {done.returncode}, stderr {lines!r}"
              + (f": FAIL: {'; '.join(problems)}" if problems else ""))
        if problems:
            failures.append(name)


if __name__ == "__main__":
    e2e_common.run_script(main)
