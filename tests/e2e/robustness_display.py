"""No display to open: DISPLAY unset, pointing at no X server, or garbage; a Wayland display
that is not there; command lines and environments Qt reads its own way (an empty
QT_QPA_PLATFORM, -platform with no value, an empty platform list, two -display options of which
Qt takes the last); a Wayland display with no Wayland platform plugin installed (the plugin
folder hidden in a mount namespace of the program's own). The program must print one line
naming the display or the missing package and end with status 1, not abort with a core dump.

Usage: robustness_display.py <program> <Qt's plugin folder>
"""

import os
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


def cases(runtime, x_display):
    """name: (arguments, environment changes (None to remove), whether Qt's platform plugins
    are hidden, and the one line the program must print)."""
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
    compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        compositor.bind(os.path.join(runtime, "wayland-listening"))
        compositor.listen(16)
        # A real X server, for the -display the program must not check in place of Qt's.
        with Session() as session:
            run_cases(program, plugins, folder, runtime, session.display, failures)
    finally:
        compositor.close()
        shutil.rmtree(folder, ignore_errors=True)
    check(not failures, f"wrong behaviour without a display: {', '.join(failures)}")


def run_cases(program, plugins, folder, runtime, x_display, failures):
    base = {key: value for key, value in os.environ.items()
            if key not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                           "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH")}
    base.update({"HOME": folder, "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                 "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                 "PULSE_SERVER": "unix:" + os.path.join(folder, "no-pulse-server")})
    for name, (arguments, changes, hidden, expected) in cases(runtime, x_display).items():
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
        if lines != [expected]:
            problems.append(f"standard error {lines!r}, not [{expected!r}]")
        if os.path.exists(os.path.join(folder, "core")):
            problems.append("a core file was written")
        print(f"{name}: status {done.returncode}, stderr {lines!r}"
              + (f": FAIL: {'; '.join(problems)}" if problems else ""))
        if problems:
            failures.append(name)


if __name__ == "__main__":
    e2e_common.run_script(main)
