"""Shared helpers for the end-to-end tests: a private X server (and, when asked, a private D-Bus
session with the accessibility bus), screenshots, real mouse and keyboard input through XTEST,
and reading what a screen reader reads through AT-SPI.

Only Debian's /usr/bin/python3 and Debian-packaged tools are used: Xvfb, xdotool, xwininfo,
ImageMagick's convert, dbus-daemon, dbus-send, at-spi-bus-launcher and python3-pyatspi.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


# The sessions' folders (homes, logs, recordings) are kept in memory where the system offers a
# place for it. The builds that run beside the tests write to the disk, and while the kernel
# pushes that out it can hold back any process that writes there: a recorder, or the log a screen
# reader writes through, would then miss what the game did, and a test fail on the machine's load.
SESSIONS_FOLDER = "/dev/shm" if os.access("/dev/shm", os.W_OK | os.X_OK) else None


def session_folder(prefix):
    """A new private folder for a session's files, in memory where possible."""
    return tempfile.mkdtemp(prefix=prefix, dir=SESSIONS_FOLDER)


class TestFailure(AssertionError):
    """A check of the program's behaviour failed."""


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_for(probe, what, timeout, interval=0.02):
    """Polls probe() until it returns something true and returns that; fails after timeout s."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def game_arguments(argv, description):
    """The command line of a test that plays the game: --program, --media and --keep."""
    parser = argparse.ArgumentParser(description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--media", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the session folder and logs")
    return parser.parse_args(argv)


def run_script(main):
    """Runs main(*command-line arguments) as a test script: a failed check prints FAIL with its
    message and ends the script with status 1."""
    try:
        main(*sys.argv[1:])
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


def run(args, env=None, timeout=30):
    """Runs a short tool and returns its stdout; fails with its stderr if it fails."""
    try:
        done = subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise TestFailure(f"{' '.join(args)} did not finish within {timeout} s") from None
    if done.returncode != 0:
        raise TestFailure(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


# ---------------------------------------------------------------------------------------------
# Pictures


class Image:
    """An RGB picture, 8 bits a channel, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def to_ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + bytes(self.rgb)

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", "png:" + os.path.abspath(path)],
                       input=self.to_ppm(), check=True, timeout=30)


# ---------------------------------------------------------------------------------------------
# The X server: screenshots through libX11 (fast enough to poll at 100 ms effects)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def xlib():
    """libX11 through ctypes, with the calls that tests watching a display's events make."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XRootWindow.restype = ctypes.c_ulong
    x.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


class Screen:
    """A connection to an X display for screenshots of the root window."""

    _ZPixmap = 2
    _AllPlanes = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)

    def __init__(self, display_name):
        self._x = ctypes.CDLL("libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._display = self._x.XOpenDisplay(display_name.encode())
        check(self._display, f"cannot open X display {display_name}")
        self._root = self._x.XDefaultRootWindow(self._display)

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def capture(self, x, y, width, height):
        """What the screen shows in a rectangle, as an Image."""
        pointer = self._x.XGetImage(self._display, self._root, x, y, width, height,
                                    self._AllPlanes, self._ZPixmap)
        check(pointer, f"XGetImage failed for {width}x{height}+{x}+{y}")
        try:
            image = pointer.contents
            check(image.bits_per_pixel == 32 and image.depth == 24,
                  f"unexpected X image format: depth {image.depth}, "
                  f"{image.bits_per_pixel} bits a pixel")
            raw = ctypes.string_at(image.data, image.bytes_per_line * height)
            masks = (image.red_mask, image.green_mask, image.blue_mask)
            # Each pixel is 4 bytes; find which byte holds each channel.
            order = "little" if image.byte_order == 0 else "big"
            shifts = [(m & -m).bit_length() - 1 for m in masks]
            index = [s // 8 if order == "little" else 3 - s // 8 for s in shifts]
            if image.bytes_per_line != 4 * width:
                raw = b"".join(raw[row * image.bytes_per_line:row * image.bytes_per_line + 4 * width]
                               for row in range(height))
            rgb = bytearray(3 * width * height)
            for channel in range(3):
                rgb[channel::3] = raw[index[channel]::4]
            return Image(width, height, bytes(rgb))
        finally:
            self._x.XDestroyImage(pointer)


# ---------------------------------------------------------------------------------------------
# A private session: X server, folders, optional D-Bus and accessibility bus, the program


def _read_line_from_fd(fd, timeout, what):
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        check(remaining > 0, f"timed out waiting for {what}")
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            chunk = os.read(fd, 256)
            check(chunk, f"{what}: the process closed its pipe without an answer")
            data += chunk
    return data.decode().strip()


class Session:
    """Xvfb on a free display with private XDG folders and no audio server; with
    accessibility=True also a private D-Bus session bus and AT-SPI accessibility bus. screen is
    one screen's size or a list of them, one X screen each; DISPLAY, the window manager and the
    screenshots then use the screen numbered default_screen.

    Use as a context manager; everything it started is stopped when it ends."""

    # The X11 window managers a session can run, as Debian's desktops start them.
    WINDOW_MANAGERS = {
        "openbox": ["openbox", "--sm-disable"],
        "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
        # KWin as Plasma's X11 session runs it; it uses the session's bus and HOME.
        "kwin": ["kwin_x11", "--replace"],
    }

    def __init__(self, screen="1280x1024x24", accessibility=False, keep_dir=False,
                 window_manager=None, default_screen=0):
        self.screen_specs = [screen] if isinstance(screen, str) else list(screen)
        self.default_screen = default_screen
        self.accessibility = accessibility
        self.window_manager = window_manager
        self.keep_dir = keep_dir
        self.dir = None
        self.env = None
        self.display = None
        self.screen = None
        self._processes = []  # (name, Popen) to stop in reverse order

    # -- set-up ---------------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        self.dir = session_folder("pairlume-e2e-")
        folders = {name: os.path.join(self.dir, name)
                   for name in ("config", "runtime", "cache", "data", "home")}
        for path in folders.values():
            os.makedirs(path, mode=0o700)
        pulse_config = os.path.join(self.dir, "pulse-client.conf")
        with open(pulse_config, "w", encoding="utf-8") as f:
            f.write("autospawn = no\n")

        env = {key: value for key, value in os.environ.items()
               if key not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                              "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "SESSION_MANAGER",
                              "XAUTHORITY", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        env.update({
            "HOME": folders["home"],
            "XDG_CONFIG_HOME": folders["config"],
            "XDG_RUNTIME_DIR": folders["runtime"],
            "XDG_CACHE_HOME": folders["cache"],
            "XDG_DATA_HOME": folders["data"],
            "QT_QPA_PLATFORM": "xcb",
            # No audio server: the game must play on silently; sound is checked elsewhere.
            "PULSE_SERVER": "unix:" + os.path.join(self.dir, "no-pulse-server"),
            "PULSE_CLIENTCONFIG": pulse_config,
            "NO_AT_BRIDGE": "1",
            # The game speaks English whatever the machine's language; a test that wants
            # another language sets it for the program.
            "LANG": "C.UTF-8",
        })
        self.env = env

        read_fd, write_fd = os.pipe()
        try:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd),
                 *[arg for number, spec in enumerate(self.screen_specs)
                   for arg in ("-screen", str(number), spec)],
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), env=env, stdin=subprocess.DEVNULL,
                stdout=self._log("xvfb"), stderr=subprocess.STDOUT, start_new_session=True)
            self._processes.append(("Xvfb", xvfb))
            os.close(write_fd)
            write_fd = None
            number = _read_line_from_fd(read_fd, 30, "Xvfb to report its display")
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)
        self.display = ":" + number
        env["DISPLAY"] = self.display + (f".{self.default_screen}" if self.default_screen else "")
        self.screen = Screen(env["DISPLAY"])

        # A private session bus for every session: without one, the program's first D-Bus call
        # would autolaunch a bus daemon bound to nothing that outlives the test.
        self._start_session_bus()
        if self.accessibility:
            self._start_accessibility_bus()
        if self.window_manager:
            self._start_window_manager()

    def _start_session_bus(self):
        env = self.env
        read_fd, write_fd = os.pipe()
        try:
            bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--print-address={write_fd}"],
                pass_fds=(write_fd,), env=env, stdin=subprocess.DEVNULL,
                stdout=self._log("dbus"), stderr=subprocess.STDOUT, start_new_session=True)
            self._processes.append(("dbus-daemon", bus))
            os.close(write_fd)
            write_fd = None
            env["DBUS_SESSION_BUS_ADDRESS"] = _read_line_from_fd(
                read_fd, 30, "dbus-daemon to report its address")
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)

    def _start_accessibility_bus(self):
        env = self.env
        del env["NO_AT_BRIDGE"]
        launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
            stdin=subprocess.DEVNULL, stdout=self._log("at-spi"), stderr=subprocess.STDOUT,
            start_new_session=True)
        self._processes.append(("at-spi-bus-launcher", launcher))

        def bus_ready():
            check(launcher.poll() is None, "at-spi-bus-launcher ended: see " + self._log_path(
                "at-spi"))
            done = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.a11y.Bus"], env=env, capture_output=True, text=True, timeout=10)
            return done.returncode == 0 and "boolean true" in done.stdout

        wait_for(bus_ready, "the accessibility bus", 30, interval=0.05)
        # This process reads the accessibility tree itself, so it joins the same buses.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _start_window_manager(self):
        """Starts the window manager on the session's bus (xfwm4 reads its settings through it)
        and waits until it has taken the screen."""
        manager = subprocess.Popen(
            self.WINDOW_MANAGERS[self.window_manager], env=self.env, stdin=subprocess.DEVNULL,
            stdout=self._log("wm"), stderr=subprocess.STDOUT, start_new_session=True)
        self._processes.append((self.window_manager, manager))

        def managing():
            check(manager.poll() is None, f"{self.window_manager} ended: see "
                  + self._log_path("wm"))
            done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                  capture_output=True, text=True, timeout=10)
            return "window id #" in done.stdout

        wait_for(managing, f"{self.window_manager} to manage the screen", 30, interval=0.05)

    def _log_path(self, name):
        return os.path.join(self.dir, name + ".log")

    def _log(self, name):
        return open(self._log_path(name), "ab")

    # -- the program ----------------------------------------------------------------------------

    def start_service(self, name, args):
        """Starts a helper the test needs (a screen reader, a speech server) in the session's
        environment; its output goes to NAME.log, and it is stopped with the session."""
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=self._log(name), stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self._processes.append((name, process))
        return process

    def start_program(self, args, extra_env=None, force_accessibility=True):
        """Starts the program under test; its output goes to program.log in the session. With
        force_accessibility=False the program publishes its accessibility tree only when an
        assistive technology asks for it, as on a desktop."""
        env = dict(self.env)
        if self.accessibility and force_accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.update(extra_env or {})
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=self._log("program"), stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self._processes.append(("program", process))
        return process

    def start_background(self, name, args, extra_env=None, remove_env=()):
        """Starts a helper (a compositor, a second program) that the session stops at its end;
        its output goes to NAME.log in the session."""
        env = {key: value for key, value in self.env.items() if key not in remove_env}
        env.update(extra_env or {})
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, cwd=self.dir,
                                   stdout=self._log(name), stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self._processes.append((name, process))
        return process

    def output_of(self, name):
        try:
            with open(self._log_path(name), encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def program_output(self):
        try:
            with open(self._log_path("program"), encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    # -- windows and input ----------------------------------------------------------------------

    def xdotool(self, *args):
        return run(["xdotool", *args], env=self.env)

    def visible_windows(self, name):
        """The ids of the shown windows whose name is exactly name."""
        pattern = "^" + re.escape(name) + "$"
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                              env=self.env, capture_output=True, text=True, timeout=10)
        return done.stdout.split()

    def find_window(self, name, timeout=30):
        """The id of the first window whose name is exactly name, once it is shown: input and
        screenshots aimed at a window not yet on the screen would land on what lies beneath."""
        return wait_for(lambda: (self.visible_windows(name) or [None])[0],
                        f"a window named {name!r}", timeout, interval=0.05)

    def wait_window_gone(self, name, timeout=30):
        """Waits until no window named name is shown, as after its program has ended."""
        wait_for(lambda: not self.visible_windows(name), f"the window {name!r} to go",
                 timeout, interval=0.05)

    def window_name(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def window_geometry(self, window):
        """(x, y, width, height) of the window's outer rectangle on the root window."""
        text = run(["xwininfo", "-id", str(window)], env=self.env)

        def field(label):
            match = re.search(r"^\s*" + re.escape(label) + r":\s+(-?\d+)", text, re.M)
            check(match, f"xwininfo did not report {label!r}")
            return int(match.group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"))

    def screen_size(self):
        text = run(["xwininfo", "-root"], env=self.env)
        width = int(re.search(r"^\s*Width:\s+(\d+)", text, re.M).group(1))
        height = int(re.search(r"^\s*Height:\s+(\d+)", text, re.M).group(1))
        return width, height

    def move_pointer(self, x, y):
        # "mousemove --sync" waits for motion, so it would wait forever for none.
        where = self.xdotool("getmouselocation", "--shell")
        if f"X={x}\nY={y}\n" not in where:
            self.xdotool("mousemove", "--sync", str(x), str(y))

    def click(self, x, y):
        """A real left click at a point of the screen (XTEST, as a mouse would)."""
        self.move_pointer(x, y)
        self.xdotool("click", "1")

    def focus(self, window):
        if self.window_manager:
            self.xdotool("windowactivate", "--sync", str(window))
            return
        # There is no window manager, so activation requests go unanswered; focus directly.
        self.xdotool("windowfocus", "--sync", str(window))

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def capture(self, x, y, width, height):
        return self.screen.capture(x, y, width, height)

    # -- tear-down ------------------------------------------------------------------------------

    def close(self):
        if self.screen:
            self.screen.close()
            self.screen = None
        while self._processes:
            _, process = self._processes.pop()
            stop_process(process)
        if self.dir and not self.keep_dir:
            shutil.rmtree(self.dir, ignore_errors=True)


def stop_process(process):
    """Ends a process this session started, with whatever it started in its own group."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=5)
    else:
        # The leader is gone; its helpers (e.g. the accessibility bus's daemon) may not be.
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


# ---------------------------------------------------------------------------------------------
# AT-SPI: what a screen reader reads. Import only after the Session set up the buses.


class Accessibility:
    """Finds an application's accessible objects on the session's accessibility bus."""

    def __init__(self):
        import pyatspi  # pylint: disable=import-outside-toplevel
        self.pyatspi = pyatspi

    def application(self, name, timeout=30):
        def probe():
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == name:
                    return app
            return None

        return wait_for(probe, f"the application {name!r} on the accessibility bus",
                        timeout, interval=0.1)

    def descendants(self, root):
        found = []
        stack = [root]
        while stack:
            node = stack.pop()
            found.append(node)
            for i in range(node.childCount - 1, -1, -1):
                child = node.getChildAtIndex(i)
                if child is not None:
                    stack.append(child)
        return found

    def role(self, accessible):
        return accessible.getRoleName()

    def states(self, accessible):
        state_set = accessible.getState()
        return {self.pyatspi.stateToString(s) for s in state_set.getStates()}

    def text(self, accessible):
        """The text a label shows: through the text interface, else its name."""
        try:
            text = accessible.queryText()
        except NotImplementedError:
            return accessible.name
        return text.getText(0, -1)

    def clear_cache(self, accessible):
        # Ask the program itself, never a copy that an event may not have refreshed yet.
        accessible.clearCache()
