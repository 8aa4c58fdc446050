#!/usr/bin/env bash
# Builds the game and its benchmarks (Release, in build-bench/), installing what is missing, and
# runs them: start-up, memory and idle CPU against two bare Qt windows under one Xvfb; the hot paths
# of play; the rhythm of the window's timers; the onset latency of a sound under PulseAudio and
# PipeWire; the victory dance's sounds as heard, and the start-up while the sound server hangs. Prints medians and PASS/MISS per target, and keeps
# a copy in build-bench/bench/report.txt. A missed target is reported, not an error: the exit
# status is non-zero only when a benchmark cannot run.
#
# Usage: bench/run.sh [--runs N] [--startup-only]
#   --runs N          N launches of each program for start-up (default 11)
#   --startup-only    the start-up benchmark alone
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=11
startup_only=
while [[ $# -gt 0 ]]; do
    case "$1" in
    --runs)
        runs=$2
        shift 2
        ;;
    --startup-only)
        startup_only=1
        shift
        ;;
    *)
        echo "usage: bench/run.sh [--runs N] [--startup-only]" >&2
        exit 2
        ;;
    esac
done

tools/install-deps.sh bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLUME_BUILD_BENCH=ON \
    -DPAIRLUME_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target pairlume bench-floor bench-plain-window bench-startup \
    bench-hotpaths bench-cadence bench-sound-latency
bench=$root/build-bench/bench

work=$(mktemp -d)
xvfb_pid=
bus_pid=
cleanup() {
    for pid in $xvfb_pid $bus_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The same conditions for every program: a private settings, cache and runtime folder, and no
# audio server (the address names a socket that does not exist, so nothing is autospawned).
mkdir -m 700 "$work/home" "$work/config" "$work/cache" "$work/runtime"
conditions=(
    HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
    PULSE_SERVER="unix:$work/no-audio-server"
)

# Waits up to 10 s for a server to write its first line (its address) to a file and prints it;
# fails with the server's log otherwise.
first_line_of() {
    local file=$1 what=$2 log=$3
    for _ in $(seq 100); do
        [[ -s $file ]] && break
        sleep 0.1
    done
    if [[ ! -s $file ]]; then
        echo "$what did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    head -n1 "$file"
}

# -noreset: without it the server resets whenever its last client leaves, that is between two
# launches, and refuses connections meanwhile.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=":$(first_line_of "$work/display" Xvfb "$work/xvfb.log")"

# A private session bus, the same for both programs: without one, the first D-Bus call of each
# launch would autolaunch a bus daemon that outlives the run.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
bus_pid=$!
bus=$(first_line_of "$work/bus" dbus-daemon "$work/bus.log")
conditions+=(DBUS_SESSION_BUS_ADDRESS="$bus")

: >"$bench/startup.log"
{
    echo "== Pairlume benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)," \
        "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo
    echo "== 1. Start-up against the floors (Xvfb $display, X11; the game's output in startup.log)"
    env -i "${conditions[@]}" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        "$bench/bench-startup" --runs "$runs" --log "$bench/startup.log" \
        "$bench/bench-floor" "$bench/bench-plain-window" "$root/build-bench/bin/pairlume"
    echo
    if [[ -n $startup_only ]]; then
        echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
        exit 0
    fi
    echo "== 2. Hot paths (real window, offscreen)"
    env -i "${conditions[@]}" QT_QPA_PLATFORM=offscreen \
        "$bench/bench-hotpaths"
    echo
    echo "== 3. Timer cadence (real window, offscreen)"
    env -i "${conditions[@]}" QT_QPA_PLATFORM=offscreen "$bench/bench-cadence"
    echo
    for server in pulseaudio pipewire; do
        echo "== 4. Sound onset latency, $server (a private server, its null sink's monitor recorded)"
        env -i "${conditions[@]}" QT_QPA_PLATFORM=offscreen \
            /usr/bin/python3 "$root/tests/e2e/sound_server.py" "$server" \
            "$bench/bench-sound-latency" 24
        echo
    done
    # The tests judge which sounds are heard and in which order; their moments are judged here:
    # the victory sounds a lap of the dance apart, the next start sound one step after the
    # second, and the window mapped at once while the server hangs.
    for server in pulseaudio pipewire; do
        echo "== 5. The victory dance as heard, $server (a whole game played in a private Xvfb)"
        env -i "${conditions[@]}" /usr/bin/python3 "$root/tests/e2e/sound_game.py" \
            "$root/build-bench/bin/pairlume" "$root/build-bench/share/pairlume" "$server" \
            --timing | grep -E '^(PASS|MISS|FAIL)|victory at' || echo "MISS: the game could not be played"
        echo
    done
    echo "== 6. Start-up while the sound server hangs (PulseAudio stopped by SIGSTOP)"
    env -i "${conditions[@]}" /usr/bin/python3 "$root/tests/e2e/sound_faults.py" \
        "$root/build-bench/bin/pairlume" "$root/build-bench/share/pairlume" hung-start \
        pulseaudio --timing | grep -E '^(PASS|MISS|FAIL)' || echo "MISS: the start could not be timed"
    echo
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
} 2>&1 | tee "$bench/report.txt"
