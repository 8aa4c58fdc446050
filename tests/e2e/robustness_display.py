"""No display to open: DISPLAY unset, pointing at no X server, or garbage; a Wayland display
that is not there. The program must print one line naming the display and end with status 1,
not abort with a core dump.

Usage: robustness_display.py <program>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402

from e2e_common import check  # noqa: E402

# A display number no X server on this machine listens on.
NOWHERE = next(f":{n}" for n in range(4242, 4342)
               if not os.path.exists(f"/tmp/.X11-unix/X{n}"))


def cases(runtime):
    """name: (environment changes, None to remove, and the one line the program must print)."""
    return {
        "unset": ({"DISPLAY": None}, 'Pairlume: cannot open display ""'),
        "nowhere": ({"DISPLAY": NOWHERE}, f'Pairlume: cannot open display "{NOWHERE}"'),
        "garbage": ({"DISPLAY": "%garbage%"}, 'Pairlume: cannot open display "%garbage%"'),
        "wayland": ({"DISPLAY": None, "QT_QPA_PLATFORM": "wayland",
                     "WAYLAND_DISPLAY": "wayland-nowhere"},
                    f'Pairlume: cannot open Wayland display "{runtime}/wayland-nowhere"'),
    }


def main(program):
    program = os.path.abspath(program)
    folder = tempfile.mkdtemp(prefix="pairlume-display-")
    failures = []
    try:
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        base = {key: value for key, value in os.environ.items()
                if key not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET")}
        base.update({"HOME": folder, "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                     "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                     "PULSE_SERVER": "unix:" + os.path.join(folder, "no-pulse-server")})
        for name, (changes, expected) in cases(runtime).items():
            env = dict(base)
            for key, value in changes.items():
                if value is None:
                    env.pop(key, None)
                else:
                    env[key] = value
            done = subprocess.run([program], env=env, stdin=subprocess.DEVNULL,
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
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    check(not failures, f"wrong behaviour without a display: {', '.join(failures)}")


if __name__ == "__main__":
    e2e_common.run_script(main)
