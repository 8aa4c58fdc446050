"""The stored player name survives a kill at any moment of a write: pairlume-name-writer stores
names in a loop through the same code as the options dialog's Apply and is killed with SIGKILL
at a random moment, hundreds of times; after every kill the settings file must hold one of the
names it writes, whole, as the game reads it back.

Usage: robustness_names.py <pairlume-name-writer> [kills]
"""

import glob
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_common  # noqa: E402
import settings_file  # noqa: E402

from e2e_common import TestFailure, check, wait_for  # noqa: E402

# Kills land at a random moment within this many first writes after the writer is ready: at
# every point of a write, and in most kills after some writes. The length of a write is measured
# on the machine the test runs on, as it differs tenfold between an idle and a busy machine.
WRITES_BEFORE_KILL = 4


class Writer:
    def __init__(self, program, env):
        self.program = program
        self.env = env

    def start(self):
        process = subprocess.Popen([self.program], env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        line = process.stdout.readline()
        if line != b"ready\n":
            process.kill()
            process.wait(timeout=10)
            raise TestFailure(f"the writer did not start: {line!r}, "
                              f"{process.stderr.read().decode(errors='replace')}")
        return process

    def stored(self):
        """The number of the stored name, or None when the file holds none of the names."""
        done = subprocess.run([self.program, "--check"], env=self.env, capture_output=True,
                              text=True, timeout=30)
        number = int(done.stdout.strip() or "-1")
        check(done.returncode == (0 if number >= 0 else 1),
              f"--check said {done.stdout.strip()!r} with status {done.returncode}")
        return number if number >= 0 else None


def write_times(program, env):
    """(first, later): the seconds the writer takes for its first name and for each after it,
    the medians of a few runs."""
    runs = []
    for _ in range(5):
        done = subprocess.run([program, "--time", "8"], env=env, capture_output=True, text=True,
                              timeout=60)
        check(done.returncode == 0, f"--time failed ({done.returncode}): {done.stderr}")
        runs.append([float(ms) / 1000 for ms in done.stdout.split()])
    return tuple(statistics.median(run[i] for run in runs) for i in (0, 1))


def kill(process):
    process.send_signal(signal.SIGKILL)
    process.wait(timeout=10)
    process.stdout.close()
    process.stderr.close()


def empty_locks(folder):
    """Lock files that a kill left between their creation and their owner's id being written."""
    count = 0
    for path in glob.glob(os.path.join(folder, "Pairlume.ini.lock*")):
        try:
            count += os.path.getsize(path) == 0
        except FileNotFoundError:
            pass
    return count


def listing(folder):
    return ", ".join(f"{name} ({os.path.getsize(os.path.join(folder, name))} bytes)"
                     for name in sorted(os.listdir(folder)))


def main(program, kills="300"):
    kills = int(kills)
    home = tempfile.mkdtemp(prefix="pairlume-names-")
    try:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"))
        folder = os.path.join(env["XDG_CONFIG_HOME"], "Pairlume")
        settings = os.path.join(folder, "Pairlume.ini")
        writer = Writer(program, env)
        seed = int(os.environ.get("PAIRLUME_KILL_SEED", "0")) or random.SystemRandom().randrange(
            1, 2**32)
        print(f"seed {seed} (PAIRLUME_KILL_SEED={seed} repeats these kill moments)", flush=True)
        rng = random.Random(seed)

        # A first name, so that from here on some complete name is always stored.
        process = writer.start()
        try:
            wait_for(writer.stored, "a first name to be stored", 30)
        finally:
            kill(process)

        first_write, later_write = write_times(program, env)
        longest_delay = WRITES_BEFORE_KILL * first_write
        print(f"a write takes {1000 * first_write:.1f} ms, each later one "
              f"{1000 * later_write:.1f} ms: kills fall within {1000 * longest_delay:.1f} ms of "
              f"the writer being ready", flush=True)

        previous = writer.stored()
        changed = 0
        ownerless = 0
        started = time.monotonic()
        for number in range(1, kills + 1):
            process = writer.start()
            time.sleep(rng.uniform(0, longest_delay))
            kill(process)
            stored = writer.stored()
            check(stored is not None,
                  f"kill {number}: the stored name is none of the writer's names: "
                  f"{settings_file.describe(settings)}")
            changed += stored != previous
            previous = stored
            if empty_locks(folder):
                # Such a lock has no owner: the next writer must get past it within a second or
                # so, not wait out QSettings' own half-minute limit for stale locks.
                ownerless += 1
                process = writer.start()
                try:
                    wait_for(lambda: writer.stored() != stored,
                             f"kill {number}: a name stored past an empty lock file", 10)
                except TestFailure as failure:
                    raise TestFailure(f"{failure}; the settings folder holds "
                                      f"{listing(folder)}") from None
                finally:
                    kill(process)
                previous = writer.stored()
        elapsed = time.monotonic() - started

        print(f"{kills} kills in {elapsed:.1f} s: a complete name every time; the name had "
              f"changed since the kill before in {changed}; {ownerless} kills left an empty "
              f"lock file, and the next writer got past each")
        # Without writes between the kills nothing would have been tested. About three kills in
        # four come after the first write; a machine that slows down to half speed during the
        # test still leaves one in four.
        check(changed >= kills // 4,
              f"the name changed in only {changed} of {kills} kills: the writer hardly wrote")
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    e2e_common.run_script(main)
