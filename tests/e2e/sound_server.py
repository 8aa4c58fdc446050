"""A private PulseAudio server with a null sink whose output is recorded, for tests that hear
what the game plays; and the arithmetic to tell which of the game's sounds a recording holds.
"""

import os
import subprocess
import time
import wave

import numpy

import e2e_common

from e2e_common import check, wait_for

RATE = 44100


class PulseServer:
    """pulseaudio with one null sink (test_sink), in the session's private folders, and parec
    recording that sink's monitor from start() on. env() gives what a client needs to play into
    it. Stop with close()."""

    def __init__(self, session):
        self.session = session
        self.runtime = os.path.join(session.dir, "pulse-runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.env = dict(session.env)
        self.env.update({
            "XDG_RUNTIME_DIR": self.runtime,
            "PULSE_SERVER": "unix:" + os.path.join(self.runtime, "pulse", "native"),
        })
        self.recording_path = os.path.join(session.dir, "recording.raw")
        self.server = None
        self.recorder = None
        self.recording_started = None

    def start(self):
        log = open(os.path.join(self.session.dir, "pulseaudio.log"), "ab")
        self.server = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
             "--load=module-native-protocol-unix",
             "--load=module-null-sink sink_name=test_sink", "--load=module-always-sink"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            start_new_session=True)

        def ready():
            check(self.server.poll() is None, "pulseaudio ended: see pulseaudio.log")
            done = subprocess.run(["pactl", "list", "short", "sinks"], env=self.env,
                                  capture_output=True, text=True, timeout=10)
            return done.returncode == 0 and "test_sink" in done.stdout

        wait_for(ready, "the audio server", 30)
        self.recorder = subprocess.Popen(
            ["parec", "--device=test_sink.monitor", "--latency-msec=20", "--format=s16le",
             f"--rate={RATE}", "--channels=2", "--raw"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=open(self.recording_path, "wb"),
            stderr=open(os.path.join(self.session.dir, "parec.log"), "ab"),
            start_new_session=True)
        # The recording's first sample is about as old as the data written when it is first
        # seen; that moment is the recording's time zero.
        size = wait_for(lambda: os.path.getsize(self.recording_path), "parec to record", 30,
                        interval=0.005)
        self.recording_started = time.monotonic() - size / 4 / RATE
        # The sink re-times itself to the recorder's latency; what plays before that is lost.
        time.sleep(2.5)
        check(self.recorder.poll() is None, "parec ended: see parec.log")

    def recording(self):
        """Everything recorded so far, as mono float samples in -1..1; sample i was recorded
        about i / RATE seconds after recording_started."""
        with open(self.recording_path, "rb") as f:
            data = f.read()
        data = data[:len(data) // 4 * 4]
        stereo = numpy.frombuffer(data, dtype="<i2").reshape(-1, 2).astype(numpy.float64)
        return stereo.mean(axis=1) / 32768.0

    def close(self):
        for process in (self.recorder, self.server):
            if process is not None:
                e2e_common.stop_process(process)


def read_wave(path):
    """A 16-bit PCM WAV file as mono float samples, trailing silence cut off."""
    with wave.open(path, "rb") as w:
        check(w.getsampwidth() == 2 and w.getframerate() == RATE,
              f"{path}: not 16-bit {RATE} Hz")
        frames = w.readframes(w.getnframes())
        channels = w.getnchannels()
    samples = numpy.frombuffer(frames, dtype="<i2").astype(numpy.float64) / 32768.0
    samples = samples.reshape(-1, channels).mean(axis=1)
    loud = numpy.nonzero(numpy.abs(samples) > 1e-3)[0]
    check(len(loud) > 0, f"{path} is silent")
    return samples[:loud[-1] + 1]


def match_score(recording, template):
    """How well the recording holds the template somewhere, whatever its loudness: the largest
    normalised cross-correlation over every alignment, 1.0 for an exact copy."""
    n = len(template)
    if len(recording) < n:
        recording = numpy.concatenate([recording, numpy.zeros(n - len(recording))])
    size = 1 << int(numpy.ceil(numpy.log2(len(recording) + n)))
    correlation = numpy.fft.irfft(numpy.fft.rfft(recording, size) *
                                  numpy.conj(numpy.fft.rfft(template, size)), size)
    correlation = correlation[:len(recording) - n + 1]
    # The energy of each window of the recording the template is laid over.
    energy = numpy.concatenate([[0.0], numpy.cumsum(recording ** 2)])
    window = numpy.sqrt(numpy.maximum(energy[n:] - energy[:-n], 1e-12))
    return float(numpy.max(correlation / (window * numpy.linalg.norm(template))))


def scores(recording, templates):
    """match_score for each named template: {name: score}."""
    return {name: match_score(recording, samples) for name, samples in templates.items()}


def excerpt(recording, start, end):
    """The samples from start to end seconds of the recording, clipped to what exists."""
    first = max(0, int(start * RATE))
    last = min(len(recording), int(end * RATE))
    return recording[first:last]
