"""Private sound servers whose output is recorded, for tests and benchmarks that hear what the
game plays; and the arithmetic to tell which of the game's sounds a recording holds, and when.

PulseServer runs pulseaudio, PipeWireServer runs pipewire, wireplumber and pipewire-pulse on a
private session bus (as a Debian desktop does); both offer one null sink whose monitor parec
records from start() on. A program reaches the server through env (XDG_RUNTIME_DIR and
PULSE_SERVER). Every process is stopped by its id in close().

Run as a program, it starts a server and pipes the recording into a command:
    sound_server.py pulse|pipewire COMMAND...
The command's standard input is the sink's monitor: 16-bit little-endian stereo at 44100 Hz.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import wave

import numpy

import e2e_common

from e2e_common import TestFailure, check, wait_for

RATE = 44100
SINK = "test_sink"
PAREC = ["parec", f"--device={SINK}.monitor", "--latency-msec=20", "--format=s16le",
         f"--rate={RATE}", "--channels=2", "--raw"]
# The recorder must keep up with the sink as the sound server's own real-time threads do: on a
# busy machine a recorder at ordinary priority falls behind, the monitor drops audio, and the
# recording shows gaps that no program played (measured: one run in three under two busy cores).
# Where the tests may ask for real-time scheduling (as root), the recorder gets it.
if os.geteuid() == 0 and shutil.which("chrt"):
    PAREC = ["chrt", "--fifo", "20"] + PAREC
# The settling probe: a tone no sound of the game holds, short, at a quarter of full scale.
PROBE_HZ = 5500
PROBE_SECONDS = 0.08


class SoundServer:
    """What both servers share: the folders, the environment, the recorder and time zero."""

    name = None

    def __init__(self, directory, env):
        self.dir = directory
        self.runtime = os.path.join(directory, self.name + "-runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.env = dict(env)
        self.env.update({
            "XDG_RUNTIME_DIR": self.runtime,
            "PULSE_SERVER": "unix:" + os.path.join(self.runtime, "pulse", "native"),
        })
        self.recording_path = os.path.join(directory, self.name + "-recording.raw")
        self.recordings = 1  # the files recorded into so far: one more at each restart or new sink
        self.processes = []  # stopped in reverse order
        self.recorder = None
        self.recording_started = None

    def client_env(self):
        """What a program needs in its environment to play into this server."""
        return {key: self.env[key] for key in ("XDG_RUNTIME_DIR", "PULSE_SERVER")}

    def _spawn(self, args, log, **kwargs):
        process = subprocess.Popen(
            args, env=self.env, stdin=subprocess.DEVNULL,
            stdout=kwargs.pop("stdout", open(os.path.join(self.dir, log + ".log"), "ab")),
            stderr=subprocess.STDOUT if "stderr" not in kwargs else kwargs.pop("stderr"),
            start_new_session=True, **kwargs)
        self.processes.append((log, process))
        return process

    def _pactl(self, *args):
        return subprocess.run(["pactl", *args], env=self.env, capture_output=True, text=True,
                              timeout=10)

    def _wait_sink(self):
        def ready():
            for log, process in self.processes:
                check(process.poll() is None,
                      f"{log} ended: see {os.path.join(self.dir, log + '.log')}")
            done = self._pactl("list", "short", "sinks")
            return done.returncode == 0 and SINK in done.stdout

        wait_for(ready, f"the {self.name} server and its sink", 30, interval=0.05)

    def _load_sink(self):
        """Loads the null sink and makes it the default, as a desktop does with its sound card.
        PipeWire's PulseAudio service refuses a default ("Not supported") until the session
        manager has published where defaults are kept: on a machine busy writing to its disk,
        that can come after the sink. The default is asked for until it is taken."""
        done = self._pactl("load-module", "module-null-sink", f"sink_name={SINK}")
        check(done.returncode == 0, f"pactl load-module failed: {done.stderr.strip()}")
        self._wait_sink()
        refusals = []

        def made_default():
            done = self._pactl("set-default-sink", SINK)
            if done.returncode != 0:
                refusals.append(done.stderr.strip())
            return done.returncode == 0

        try:
            wait_for(made_default, f"{SINK} to be made the default sink", 30, interval=0.05)
        except TestFailure as failure:
            raise TestFailure(f"{failure}; pactl set-default-sink said: {refusals[-1]}") from None

    def _record_afresh(self, kind):
        """Names a new recording file (kind tells why it was begun), so that recording() holds
        only what comes after; start() or _record() then records into it."""
        self.recordings += 1
        self.recording_path = os.path.join(self.dir,
                                           f"{self.name}-recording-{kind}{self.recordings}.raw")

    def _record(self):
        self.recorder = self._spawn(PAREC, "parec", stdout=open(self.recording_path, "wb"),
                                    stderr=open(os.path.join(self.dir, "parec.log"), "ab"))

    def start(self):
        self._start_server()
        self._wait_sink()
        self._record()
        self._settle()

    def _settle(self):
        """Waits until a probe tone played into the sink comes back through the recording: the
        sink re-times itself to the recorder when it starts, and what plays before is lost.
        Then fixes time zero: the data seen earliest relative to its length."""
        probe = os.path.join(self.dir, "probe.wav")
        t = numpy.arange(int(PROBE_SECONDS * RATE)) / RATE
        write_wave(probe, 0.25 * numpy.sin(2 * numpy.pi * PROBE_HZ * t))
        template = read_wave(probe)
        deadline = time.monotonic() + 30
        heard = False
        while not heard:
            check(time.monotonic() < deadline, "the probe tone never reached the recording")
            played_from = len(self.recording())
            player = subprocess.Popen(["paplay", probe], env=self.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            while player.poll() is None or time.monotonic() < deadline:
                found = self.recording()[played_from:]
                if len(found) >= len(template) and match_score(found, template) > 0.9:
                    heard = True
                    break
                if player.poll() is not None and len(found) > RATE:
                    break
                time.sleep(0.005)
            player.wait(timeout=10)
        check(self.recorder.poll() is None, "parec ended: see parec.log")
        # Time zero only from the steady flow: a recorder may be handed a burst of buffered
        # silence at first, which would put it too early.
        self.recording_started = None
        until = time.monotonic() + 0.5
        while time.monotonic() < until:
            self._track_time_zero()
            time.sleep(0.005)
        self._arrivals = []
        self._stop_watch = threading.Event()
        self._watcher = threading.Thread(target=self._watch, daemon=True)
        self._watcher.start()

    def _track_time_zero(self):
        size = os.path.getsize(self.recording_path)
        if size:
            start = time.monotonic() - size / 4 / RATE
            if self.recording_started is None or start < self.recording_started:
                self.recording_started = start

    def _watch(self):
        """Notes, every few milliseconds, how much has been recorded: a server may drop a moment
        of its monitor's output when a stream starts (PipeWire does), so the recording's clock is
        read afresh all along rather than from one time zero."""
        while not self._stop_watch.is_set():
            now = time.monotonic()
            self._arrivals.append((now, os.path.getsize(self.recording_path) // 4))
            time.sleep(0.004)

    def time_of(self, index):
        """When sample index was heard, on the monotonic clock: the earliest any later note of
        the recording's length allows, among the notes just after it arrived."""
        best = None
        for now, frames in self._arrivals:
            if frames >= index:
                estimate = now - (frames - index) / RATE
                best = estimate if best is None else min(best, estimate)
                if frames - index > 0.1 * RATE:
                    break
        return best if best is not None else self.recording_started + index / RATE

    def index_of(self, moment):
        """The sample heard at moment (monotonic seconds), by the same notes as time_of."""
        best = None
        for now, frames in self._arrivals:
            if now >= moment:
                estimate = frames - (now - moment) * RATE
                best = estimate if best is None else max(best, estimate)
                if now - moment > 0.1:
                    break
        if best is None:
            best = (moment - self.recording_started) * RATE
        return max(0, int(best))

    def frames(self):
        """How many frames have been recorded so far."""
        return os.path.getsize(self.recording_path) // 4

    def wait_heard(self, moment, seconds=0.0, timeout=60):
        """Waits until the recording holds everything heard from moment (monotonic seconds) to
        seconds after it: however far the recorder lags or the server drops monitor output, the
        sound expected there is in the file once this returns."""
        wait_for(lambda: any(now > moment + 0.1 for now, _ in self._arrivals[-3:]),
                 "the recording to pass the moment awaited", timeout, interval=0.01)
        target = self.index_of(moment) + int(seconds * RATE)
        wait_for(lambda: self.frames() >= target,
                 f"the recording to hold {seconds:.1f} s from the moment awaited", timeout,
                 interval=0.01)

    def recording(self):
        """Everything recorded so far, as mono float samples in -1..1; sample i was heard at
        recording_started + i / RATE on the monotonic clock."""
        with open(self.recording_path, "rb") as f:
            data = f.read()
        data = data[:len(data) // 4 * 4]
        stereo = numpy.frombuffer(data, dtype="<i2").reshape(-1, 2).astype(numpy.float64)
        return stereo.mean(axis=1) / 32768.0

    def _stop_watching(self):
        if getattr(self, "_watcher", None):
            self._stop_watch.set()
            self._watcher.join()
            self._watcher = None

    def close(self):
        self._stop_watching()
        while self.processes:
            _, process = self.processes.pop()
            e2e_common.stop_process(process)

    def restart(self):
        """Stops the server and everything it started, as a desktop's restart of its sound
        service does, and starts it again on the same socket with a fresh recording: what was
        recorded before stays in the old file, and recording() holds only what comes after."""
        self.close()
        shutil.rmtree(self.runtime)
        os.makedirs(self.runtime, mode=0o700)
        self._record_afresh("")
        self.start()

    def server_process(self):
        """The process that serves the PulseAudio protocol."""
        wanted = "pulseaudio" if self.name == "pulseaudio" else "pipewire-pulse"
        return next(process for log, process in self.processes if log == wanted)

    def hang(self):
        """Stops the server process where it stands (SIGSTOP): its socket still takes
        connections, and nothing answers them."""
        os.kill(self.server_process().pid, signal.SIGSTOP)

    def hung(self):
        """Whether the server process is stopped."""
        with open(f"/proc/{self.server_process().pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "T"

    def resume(self, settle=True):
        """Lets a hung server go on, then (settle) finds time zero afresh: the sink's clock
        jumped."""
        os.kill(self.server_process().pid, signal.SIGCONT)
        if settle:
            self._stop_watching()
            self._settle()

    def kill_stream(self, application):
        """Kills the named application's playback stream on the server, as a server does with a
        stream it cannot serve. pactl has no command for it: pacmd kills the sink input in
        PulseAudio, pw-cli destroys its node (object.id) in PipeWire."""
        done = self._pactl("list", "sink-inputs")
        check(done.returncode == 0, f"pactl list sink-inputs failed: {done.stderr.strip()}")
        streams = [block for block in done.stdout.split("Sink Input #")[1:]
                   if f'application.name = "{application}"' in block]
        check(len(streams) == 1, f"{len(streams)} streams of {application} to kill")
        args = self._kill_stream_command(streams[0])
        done = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=10)
        check(done.returncode == 0 and not done.stderr.strip(),
              f"{' '.join(args)} failed: {done.stdout.strip()} {done.stderr.strip()}")

    def remove_sink(self):
        """Unloads the sink the recording comes from, as a desktop does when its sound card goes
        away; the recorder ends with it."""
        done = self._pactl("list", "short", "modules")
        modules = [line.split()[0] for line in done.stdout.splitlines()
                   if "module-null-sink" in line and f"sink_name={SINK}" in line]
        check(len(modules) == 1, f"no module holds {SINK}:\n{done.stdout}")
        self._stop_watching()
        done = self._pactl("unload-module", modules[0])
        check(done.returncode == 0, f"pactl unload-module failed: {done.stderr.strip()}")
        wait_for(lambda: SINK not in self._pactl("list", "short", "sinks").stdout,
                 f"{SINK} to go", 30, interval=0.05)
        recorder = self.recorder
        self.processes = [(log, process) for log, process in self.processes
                          if process is not recorder]
        e2e_common.stop_process(recorder)

    def add_sink(self):
        """Loads the sink again and makes it the default, as a desktop does when the sound card
        comes back, and records it afresh: recording() holds only what comes after."""
        self._load_sink()
        self._record_afresh("sink-")
        self._record()
        self._settle()

    def clients_playing(self, application):
        """How many playback streams the server has from the named application."""
        done = self._pactl("list", "sink-inputs")
        if done.returncode != 0:
            return 0
        return done.stdout.count(f'application.name = "{application}"')


class PulseServer(SoundServer):
    """pulseaudio with one null sink."""

    name = "pulseaudio"

    def _kill_stream_command(self, sink_input):
        return ["pacmd", "kill-sink-input", sink_input.split("\n", 1)[0].strip()]

    def _start_server(self):
        self._spawn(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                     "--load=module-native-protocol-unix",
                     f"--load=module-null-sink sink_name={SINK}", "--load=module-always-sink"],
                    "pulseaudio")


class PipeWireServer(SoundServer):
    """pipewire with its session manager and PulseAudio service on a private session bus, and a
    null sink made the default through the PulseAudio protocol."""

    name = "pipewire"

    def _kill_stream_command(self, sink_input):
        node = re.search(r'object\.id = "(\d+)"', sink_input)
        check(node, f"no node for the stream:\n{sink_input}")
        return ["pw-cli", "destroy", node.group(1)]

    def _start_server(self):
        bus = os.path.join(self.runtime, "bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + bus
        self._spawn(["dbus-daemon", "--session", "--address=unix:path=" + bus, "--nofork",
                     "--nopidfile"], "dbus")
        wait_for(lambda: os.path.exists(bus), "the session bus", 30)
        pipewire = self._spawn(["pipewire"], "pipewire")
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")) or
                 pipewire.poll() is not None, "pipewire's socket", 30)
        self._spawn(["wireplumber"], "wireplumber")
        self._spawn(["pipewire-pulse"], "pipewire-pulse")
        wait_for(lambda: self._pactl("info").returncode == 0, "pipewire-pulse to answer", 30,
                 interval=0.05)
        self._load_sink()


SERVERS = {"pulseaudio": PulseServer, "pipewire": PipeWireServer}


def write_wave(path, samples):
    """Mono float samples in -1..1 as a 16-bit PCM WAV file."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes((numpy.clip(samples, -1, 1) * 32767).astype("<i2").tobytes())


def read_wave(path):
    """A 16-bit PCM WAV file as mono float samples, silence before and after cut off."""
    with wave.open(path, "rb") as w:
        check(w.getsampwidth() == 2 and w.getframerate() == RATE,
              f"{path}: not 16-bit {RATE} Hz")
        frames = w.readframes(w.getnframes())
        channels = w.getnchannels()
    samples = numpy.frombuffer(frames, dtype="<i2").astype(numpy.float64) / 32768.0
    samples = samples.reshape(-1, channels).mean(axis=1)
    loud = numpy.nonzero(numpy.abs(samples) > 1e-3)[0]
    check(len(loud) > 0, f"{path} is silent")
    return samples[loud[0]:loud[-1] + 1]


def correlation(recording, template):
    """The normalised cross-correlation of the template with the recording at every alignment
    (1.0 where the recording holds an exact copy, at any loudness)."""
    n = len(template)
    if len(recording) < n:
        recording = numpy.concatenate([recording, numpy.zeros(n - len(recording))])
    size = 1 << int(numpy.ceil(numpy.log2(len(recording) + n)))
    product = numpy.fft.irfft(numpy.fft.rfft(recording, size) *
                              numpy.conj(numpy.fft.rfft(template, size)), size)
    product = product[:len(recording) - n + 1]
    # The energy of each window of the recording the template is laid over.
    energy = numpy.concatenate([[0.0], numpy.cumsum(recording ** 2)])
    window = numpy.sqrt(numpy.maximum(energy[n:] - energy[:-n], 1e-12))
    return product / (window * numpy.linalg.norm(template))


def onsets(recording, template, first, last, threshold):
    """Every onset, from sample first to sample last, where the template matches at least this
    well, best first, none overlapping another: (score, onset sample) each."""
    first = max(0, first)
    end = min(len(recording), last + len(template))
    if end - first < len(template):
        return []
    found = correlation(recording[first:end], template).copy()
    heard = []
    while True:
        best = int(numpy.argmax(found))
        if found[best] < threshold:
            return heard
        heard.append((float(found[best]), first + best))
        found[max(0, best - len(template) + 1):best + len(template)] = -1.0


def match_score(recording, template):
    """How well the recording holds the template somewhere: the best correlation."""
    return float(numpy.max(correlation(recording, template)))


def locate(recording, template, first, last):
    """Where the template fits best among the onsets from sample first to sample last of the
    recording: (score, onset sample)."""
    first = max(0, first)
    end = min(len(recording), last + len(template))
    if end - first < len(template):
        return 0.0, first
    found = correlation(recording[first:end], template)
    best = int(numpy.argmax(found))
    return float(found[best]), first + best


def main(server_name, *command):
    directory = e2e_common.session_folder("pairlume-sound-")
    server = SERVERS[server_name](directory, os.environ)
    try:
        server._start_server()
        server._wait_sink()
        recorder = server._spawn(PAREC, "parec", stdout=subprocess.PIPE,
                                 stderr=open(os.path.join(directory, "parec.log"), "ab"))
        env = dict(os.environ)
        env.update(server.client_env())
        status = subprocess.run(command, env=env, stdin=recorder.stdout, check=False).returncode
    except TestFailure as failure:
        print(f"{server_name}: {failure}", file=sys.stderr)
        status = 1
    finally:
        server.close()
        shutil.rmtree(directory, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main(*sys.argv[1:])
