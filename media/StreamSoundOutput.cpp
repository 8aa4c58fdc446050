// Playing the game's sounds through libpulse, the audio server's own client library (PipeWire
// serves the same protocol through pipewire-pulse).
#include "media/StreamSoundOutput.h"

#include "media/PulseLibrary.h"
#include "media/ReconnectSchedule.h"
#include "media/Wave.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// Every call into libpulse goes through the functions found when it was loaded.
#define pa_bytes_to_usec (Pulse().pa_bytes_to_usec)
#define pa_context_connect (Pulse().pa_context_connect)
#define pa_context_disconnect (Pulse().pa_context_disconnect)
#define pa_context_get_server_info (Pulse().pa_context_get_server_info)
#define pa_context_get_state (Pulse().pa_context_get_state)
#define pa_context_new (Pulse().pa_context_new)
#define pa_context_set_state_callback (Pulse().pa_context_set_state_callback)
#define pa_context_unref (Pulse().pa_context_unref)
#define pa_frame_size (Pulse().pa_frame_size)
#define pa_gettimeofday (Pulse().pa_gettimeofday)
#define pa_operation_cancel (Pulse().pa_operation_cancel)
#define pa_operation_unref (Pulse().pa_operation_unref)
#define pa_rtclock_now (Pulse().pa_rtclock_now)
#define pa_sample_spec_valid (Pulse().pa_sample_spec_valid)
#define pa_stream_connect_playback (Pulse().pa_stream_connect_playback)
#define pa_stream_cork (Pulse().pa_stream_cork)
#define pa_stream_disconnect (Pulse().pa_stream_disconnect)
#define pa_stream_flush (Pulse().pa_stream_flush)
#define pa_stream_get_state (Pulse().pa_stream_get_state)
#define pa_stream_new (Pulse().pa_stream_new)
#define pa_stream_set_state_callback (Pulse().pa_stream_set_state_callback)
#define pa_stream_set_write_callback (Pulse().pa_stream_set_write_callback)
#define pa_stream_unref (Pulse().pa_stream_unref)
#define pa_stream_update_timing_info (Pulse().pa_stream_update_timing_info)
#define pa_stream_write (Pulse().pa_stream_write)
#define pa_threaded_mainloop_free (Pulse().pa_threaded_mainloop_free)
#define pa_threaded_mainloop_get_api (Pulse().pa_threaded_mainloop_get_api)
#define pa_threaded_mainloop_lock (Pulse().pa_threaded_mainloop_lock)
#define pa_threaded_mainloop_new (Pulse().pa_threaded_mainloop_new)
#define pa_threaded_mainloop_start (Pulse().pa_threaded_mainloop_start)
#define pa_threaded_mainloop_stop (Pulse().pa_threaded_mainloop_stop)
#define pa_threaded_mainloop_unlock (Pulse().pa_threaded_mainloop_unlock)
#define pa_timeval_add (Pulse().pa_timeval_add)
#define pa_usec_to_bytes (Pulse().pa_usec_to_bytes)

namespace pairlume {

namespace {

// How far ahead of the speaker the server mixes: short, so that a sound starts at once.
constexpr pa_usec_t LatencyMicroseconds = 40000;
constexpr pa_usec_t RequestMicroseconds = 10000;
// What the server keeps queued is bound by this alone, not by the latency: a whole sound (the
// game's longest lasts about two seconds) is handed over at once, so nothing the game's thread
// does can starve it; anything longer follows as the server asks for more.
constexpr pa_usec_t MaxQueuedMicroseconds = 4000000;
// How long after a sound's end the stream is corked.
constexpr pa_usec_t IdleMicroseconds = 2000000;
// A connection not ready this long after it was begun is given up and tried again: a server
// that accepts and never answers must not keep the game silent once it recovers.
constexpr pa_usec_t ConnectMicroseconds = 3000000;
// A server that has not taken a sound this long after it was handed over has stopped reading:
// the connection is dropped with whatever it still queues, so a hung server costs the memory of
// one sound, and nothing of what it was given can play when it resumes.
constexpr pa_usec_t AnswerMicroseconds = 2000000;
// Reconnecting, and dropping a sound that waited too long (the start sound while the connection
// made at start-up is still on its way, a sound asked for while the server is away), follow
// ReconnectSchedule on libpulse's monotonic clock.

// A timer of the client's main loop, on the wall clock (the only clock its API takes) `delay`
// from now.
void Arm(pa_mainloop_api* api, pa_time_event* timer, pa_usec_t delay) {
    timeval at{};
    pa_gettimeofday(&at);
    pa_timeval_add(&at, delay);
    api->time_restart(timer, &at);
}

void Disarm(pa_mainloop_api* api, pa_time_event* timer) {
    api->time_restart(timer, nullptr);
}

} // namespace

// The connection lives on the thread of a threaded main loop, which runs every callback below
// with the loop's lock held; the game's thread takes the lock only to hand a sound over. Each
// step of connecting is a callback, so neither thread ever waits for the server.
struct StreamSoundOutput::Connection {
    // Connecting: an attempt is on its way (linkTimer: its deadline).
    // Ready: the stream plays (linkTimer: armed while the server's answer to a sound is awaited).
    // Failing: the connection broke; linkTimer fires at once to close it.
    // Down: no connection (linkTimer: the next attempt).
    enum class Link { Connecting, Ready, Failing, Down };

    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_time_event* linkTimer = nullptr;
    pa_time_event* idleTimer = nullptr; // corks the stream once its sound has been played
    Link link = Link::Down;
    ReconnectSchedule schedule; // when the next attempt is due, while Down
    bool playedOnce = false;    // a stream has been ready since the program started
    bool told = false;          // standard error says there is no sound
    bool enabled = true;        // the player has not turned the sounds off

    pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
    SoundFormat format;
    QByteArray asked; // the WAV file of the sound waiting to be handed to the server
    QString askedPath;
    pa_usec_t askedAt = 0;
    QByteArray pending;              // the sound being handed over, in the stream's format
    qsizetype written = 0;           // how much of it the server has been given
    pa_operation* awaited = nullptr; // the server's answer to the sound last handed over
    bool queued = false;             // the server may still hold sound from us
    bool corked = true;              // the stream starts corked

    // Until libpulse is loaded and the loop runs, on a thread of its own so that the window
    // never waits for it, the sound asked for meanwhile waits here (startLock guards these).
    std::mutex startLock;
    std::thread starter;
    bool running = false;
    bool failed = false;
    bool wantEnabled = true; // the player's choice, taken by the loop once it runs
    QByteArray earlyWave;
    QString earlyPath;
    std::chrono::steady_clock::time_point earlyAt;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Loads libpulse and starts the loop on the starter thread; the sound asked for meanwhile is
    // handed over with the moment it was asked for, so that it is dropped if it has grown stale.
    void StartLater() {
        starter = std::thread([this] {
            const bool started = LoadPulse() && Start();
            const std::lock_guard<std::mutex> guard(startLock);
            if (!started) {
                failed = true;
                earlyWave.clear();
                qWarning("Pairlume: no audio output found; the game plays without sound.");
                return;
            }
            if (wantEnabled != enabled) {
                pa_threaded_mainloop_lock(loop);
                Enable(wantEnabled);
                pa_threaded_mainloop_unlock(loop);
            }
            if (!earlyWave.isEmpty() && wantEnabled) {
                const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - earlyAt);
                pa_threaded_mainloop_lock(loop);
                Ask(earlyPath, earlyWave);
                const auto waitedMicroseconds = static_cast<pa_usec_t>(waited.count());
                askedAt = askedAt > waitedMicroseconds ? askedAt - waitedMicroseconds : 0;
                pa_threaded_mainloop_unlock(loop);
                earlyWave.clear();
                earlyPath.clear();
            }
            running = true;
        });
    }

    // Before the loop runs (or when it never will): keeps the sound asked for until it does,
    // or forgets the one kept when wave is null, and returns true. Once it runs, returns false:
    // the caller then hands the sound to the loop itself.
    bool KeepUntilRunning(const QString* path, const QByteArray* wave) {
        const std::lock_guard<std::mutex> guard(startLock);
        if (running) {
            return false;
        }
        if (wave && !failed && wantEnabled) {
            earlyWave = *wave;
            earlyPath = *path;
            earlyAt = std::chrono::steady_clock::now();
        } else {
            earlyWave.clear();
            earlyPath.clear();
        }
        return true;
    }

    bool Start() {
        loop = pa_threaded_mainloop_new();
        if (!loop) {
            return false;
        }
        api = pa_threaded_mainloop_get_api(loop);
        linkTimer = api->time_new(
            api, nullptr,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                static_cast<Connection*>(self)->OnLinkTimer();
            },
            this);
        idleTimer = api->time_new(
            api, nullptr,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                static_cast<Connection*>(self)->OnIdle();
            },
            this);
        if (!linkTimer || !idleTimer) {
            return false;
        }
        // The first attempt, like every other, is made on the client's thread: making a context
        // can itself wait, as it reads the client settings an X server may hold (with the
        // display forwarded over ssh, from the far end).
        if (enabled) {
            Arm(api, linkTimer, 0);
        }
        return pa_threaded_mainloop_start(loop) >= 0;
    }

    ~Connection() {
        if (starter.joinable()) {
            starter.join();
        }
        if (!loop) {
            return;
        }
        pa_threaded_mainloop_lock(loop);
        Close();
        for (pa_time_event* timer : {linkTimer, idleTimer}) {
            if (timer) {
                api->time_free(timer);
            }
        }
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    // Begins an attempt: connect, read the server's format, open the stream, each step in the
    // callback of the one before.
    void Connect() {
        schedule.Tried(pa_rtclock_now());
        link = Link::Connecting;
        Arm(api, linkTimer, ConnectMicroseconds);
        context = pa_context_new(api, "Pairlume");
        if (!context) {
            Fail();
            return;
        }
        pa_context_set_state_callback(
            context, [](pa_context*, void* self) { static_cast<Connection*>(self)->OnContext(); },
            this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            Fail();
        }
    }

    void OnContext() {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) {
            pa_operation* op = pa_context_get_server_info(
                context,
                [](pa_context*, const pa_server_info* info, void* self) {
                    static_cast<Connection*>(self)->OpenStream(info);
                },
                this);
            if (op) {
                pa_operation_unref(op);
            } else {
                Fail();
            }
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            Fail();
        }
    }

    // Opens the stream at the server's own rate, so that the server converts nothing.
    void OpenStream(const pa_server_info* info) {
        if (link != Link::Connecting) {
            return;
        }
        if (info && pa_sample_spec_valid(&info->sample_spec)) {
            spec.rate = info->sample_spec.rate;
            spec.channels = std::clamp<std::uint8_t>(info->sample_spec.channels, 1, 2);
        }
        format = {static_cast<int>(spec.rate), spec.channels};
        stream = pa_stream_new(context, "Pairlume sounds", &spec, nullptr);
        if (!stream) {
            Fail();
            return;
        }
        pa_stream_set_state_callback(
            stream, [](pa_stream*, void* self) { static_cast<Connection*>(self)->OnStream(); },
            this);
        pa_stream_set_write_callback(
            stream,
            [](pa_stream*, size_t bytes, void* self) {
                static_cast<Connection*>(self)->Write(static_cast<qsizetype>(bytes));
            },
            this);
        // A short target latency, so that a sound starts at once; no prebuffer, so the stream
        // plays (silence) whenever it has nothing, never stops, and starts a sound from its
        // first byte. What is queued is bound by maxlength only: a whole sound fits.
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(pa_usec_to_bytes(MaxQueuedMicroseconds, &spec));
        attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(LatencyMicroseconds, &spec));
        attr.prebuf = 0;
        attr.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(RequestMicroseconds, &spec));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        if (pa_stream_connect_playback(
                stream, nullptr, &attr,
                static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED),
                nullptr, nullptr) < 0) {
            Fail();
        }
    }

    void OnStream() {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY && link == Link::Connecting) {
            link = Link::Ready;
            Disarm(api, linkTimer);
            schedule.Reset();
            if (told) {
                qWarning("Pairlume: audio output is back; the game plays its sounds again.");
                told = false;
            }
            playedOnce = true;
            HandOver();
        } else if (!PA_STREAM_IS_GOOD(state)) {
            Fail();
        }
    }

    // Called from libpulse's own callbacks, where the context must not be freed: the link timer
    // closes it at once, from the main loop.
    void Fail() {
        if (link == Link::Connecting || link == Link::Ready) {
            link = Link::Failing;
            Arm(api, linkTimer, 0);
        }
    }

    void OnLinkTimer() {
        switch (link) {
        case Link::Connecting: // not ready in time
        case Link::Failing:
            GiveUp();
            break;
        case Link::Ready: // the server has not taken the last sound in time
            if (awaited) {
                GiveUp();
            }
            break;
        case Link::Down:
            if (enabled) {
                Connect();
            }
            break;
        }
    }

    // Closes the connection, says once that sound is lost, and plans the next attempt.
    void GiveUp() {
        Close();
        if (!told) {
            if (playedOnce) {
                qWarning("Pairlume: the audio output was lost; the game plays without sound "
                         "until it is back.");
            } else {
                qWarning("Pairlume: no audio output found; the game plays without sound.");
            }
            told = true;
        }
        link = Link::Down;
        const pa_usec_t now = pa_rtclock_now();
        Arm(api, linkTimer, schedule.Failed(now) - now);
    }

    // Frees the stream and the context with everything they still queue.
    void Close() {
        if (awaited) {
            pa_operation_cancel(awaited);
            pa_operation_unref(awaited);
            awaited = nullptr;
        }
        if (stream) {
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            stream = nullptr;
        }
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        Disarm(api, idleTimer);
        pending.clear();
        written = 0;
        queued = false;
        corked = true;
    }

    // Sounds off: the connection closes with whatever it queues; on: the next attempt is now.
    void Enable(bool on) {
        if (on == enabled) {
            return;
        }
        enabled = on;
        asked.clear();
        if (!on) {
            Close();
            link = Link::Down;
            Disarm(api, linkTimer);
            return;
        }
        if (link == Link::Down) {
            schedule.Reset();
            Arm(api, linkTimer, 0);
        }
    }

    // A sound is asked for: handed over now if the stream is ready, when it gets ready otherwise.
    void Ask(const QString& path, const QByteArray& wave) {
        if (!enabled) {
            return;
        }
        asked = wave;
        askedPath = path;
        askedAt = pa_rtclock_now();
        if (link == Link::Ready) {
            HandOver();
        } else if (link == Link::Down && schedule.Asked(askedAt)) {
            Arm(api, linkTimer, schedule.Due() - askedAt);
        }
    }

    // Gives the server the sound asked for, unless it is no longer fresh or the server has not
    // yet taken the one before (then it follows the server's answer).
    void HandOver() {
        if (link != Link::Ready || awaited || asked.isEmpty()) {
            return;
        }
        const QByteArray wave = std::exchange(asked, QByteArray());
        if (!ReconnectSchedule::IsFresh(askedAt, pa_rtclock_now())) {
            return;
        }
        const std::optional<PcmWave> pcm = ParseWave(wave);
        if (!pcm) {
            return;
        }
        if (ConvertedBytes(*pcm, format) > static_cast<double>(MaxWaveBytes)) {
            qWarning("Pairlume: the sound \"%s\" is not played: in the audio output's format it "
                     "would take more than %lld MiB.",
                     qUtf8Printable(askedPath), static_cast<long long>(MaxWaveBytes / 1024 / 1024));
            return;
        }
        Drop();
        pending = ConvertWave(*pcm, format);
        const pa_usec_t length =
            pa_bytes_to_usec(static_cast<std::uint64_t>(pending.size()), &spec);
        Write(static_cast<qsizetype>(pa_usec_to_bytes(MaxQueuedMicroseconds, &spec)));
        Cork(false);
        CorkAfter(length + IdleMicroseconds);
        // The server answers once it has read everything sent before the question.
        awaited = pa_stream_update_timing_info(
            stream,
            [](pa_stream*, int success, void* self) {
                static_cast<Connection*>(self)->OnAnswer(success != 0);
            },
            this);
        if (awaited) {
            Arm(api, linkTimer, AnswerMicroseconds);
        }
    }

    void OnAnswer(bool answered) {
        if (!awaited) {
            return;
        }
        pa_operation_unref(awaited);
        awaited = nullptr;
        if (!answered) { // libpulse's own time limit ran out first
            Fail();
            return;
        }
        Disarm(api, linkTimer);
        HandOver();
    }

    // Drops whatever is still queued on the server: the sound being played ends there.
    void Drop() {
        pending.clear();
        written = 0;
        if (link == Link::Ready && queued) {
            if (pa_operation* op = pa_stream_flush(stream, nullptr, nullptr)) {
                pa_operation_unref(op);
            }
            queued = false;
        }
    }

    // Hands the server up to `room` more bytes of the pending sound; the first bytes of a sound
    // go where the server reads next.
    void Write(qsizetype room) {
        const qsizetype frame = static_cast<qsizetype>(pa_frame_size(&spec));
        const qsizetype size = std::min(pending.size() - written, room) / frame * frame;
        if (size <= 0 || link != Link::Ready) {
            return;
        }
        const pa_seek_mode_t seek = written == 0 ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
        if (pa_stream_write(stream, pending.constData() + written, static_cast<size_t>(size),
                            nullptr, 0, seek) == 0) {
            written += size;
            queued = true;
        }
        if (written >= pending.size()) {
            pending.clear();
            written = 0;
        }
    }

    // A running stream costs the server and this process a wake-up at every request, so it is
    // corked while the game is silent and uncorked, which takes a few milliseconds on both
    // servers, with the next sound.
    void Cork(bool cork) {
        if (cork != corked && link == Link::Ready) {
            if (pa_operation* op = pa_stream_cork(stream, cork ? 1 : 0, nullptr, nullptr)) {
                pa_operation_unref(op);
                corked = cork;
            }
        }
    }

    // Corks the stream after `delay`, or later while a long sound is still being written.
    void CorkAfter(pa_usec_t delay) { Arm(api, idleTimer, delay); }

    void OnIdle() {
        if (pending.isEmpty()) {
            Cork(true);
        } else {
            CorkAfter(IdleMicroseconds);
        }
    }
};

StreamSoundOutput::StreamSoundOutput(bool enabled, Connect when)
    : pulse_(std::make_unique<Connection>()), waitForConnectNow_(when == Connect::Later) {
    pulse_->enabled = enabled;
    pulse_->wantEnabled = enabled;
    // With the sounds off, libpulse is not even loaded until they are turned on.
    StartConnectionIfWanted();
}

void StreamSoundOutput::ConnectNow() {
    waitForConnectNow_ = false;
    StartConnectionIfWanted();
}

void StreamSoundOutput::StartConnectionIfWanted() {
    if (!pulse_ || waitForConnectNow_) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(pulse_->startLock);
        if (!pulse_->wantEnabled || pulse_->starter.joinable() || pulse_->failed) {
            return;
        }
        pulse_->enabled = true; // no other thread runs before the starter begins
    }
    StartConnection();
}

void StreamSoundOutput::StartConnection() {
    try {
        pulse_->StartLater();
    } catch (const std::system_error&) {
        pulse_.reset();
        qWarning("Pairlume: no audio output found; the game plays without sound.");
    }
}

StreamSoundOutput::~StreamSoundOutput() = default;

void StreamSoundOutput::stop() {
    if (pulse_ && !pulse_->KeepUntilRunning(nullptr, nullptr)) {
        pa_threaded_mainloop_lock(pulse_->loop);
        pulse_->asked.clear();
        pulse_->Drop();
        pa_threaded_mainloop_unlock(pulse_->loop);
    }
}

void StreamSoundOutput::play(const QString& path, const QByteArray& wave) {
    if (pulse_ && !pulse_->KeepUntilRunning(&path, &wave)) {
        pa_threaded_mainloop_lock(pulse_->loop);
        pulse_->Ask(path, wave);
        pa_threaded_mainloop_unlock(pulse_->loop);
    }
}

void StreamSoundOutput::beep() {
    QApplication::beep();
}

void StreamSoundOutput::SetEnabled(bool enabled) {
    if (!pulse_) {
        return;
    }
    bool running = false;
    {
        const std::lock_guard<std::mutex> guard(pulse_->startLock);
        running = pulse_->running;
        if (!running) {
            // The loop is not running yet: the choice is taken when it starts, and a connection
            // not begun yet (the game began with the sounds off) begins now.
            pulse_->wantEnabled = enabled;
            if (!enabled) {
                pulse_->earlyWave.clear();
                pulse_->earlyPath.clear();
            }
        }
    }
    if (!running) {
        StartConnectionIfWanted();
        return;
    }
    pa_threaded_mainloop_lock(pulse_->loop);
    pulse_->Enable(enabled);
    pa_threaded_mainloop_unlock(pulse_->loop);
}

} // namespace pairlume
