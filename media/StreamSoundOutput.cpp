// Playing the game's sounds through libpulse, the audio server's own client library.
#include "media/StreamSoundOutput.h"

#include "media/Wave.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <pulse/pulseaudio.h>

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
// How long start-up waits for the audio server before playing without sound.
constexpr pa_usec_t ConnectMicroseconds = 3000000;

} // namespace

// The audio server's own client library (PipeWire serves the same protocol through
// pipewire-pulse). A threaded main loop answers the server on a thread of its own; the game's
// thread takes the loop's lock only for as long as it takes to hand a sound over, and never
// waits for the server once the stream is open. Everything below is touched with the lock held.
struct StreamSoundOutput::Connection {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
    SoundFormat format;
    QByteArray pending;    // the sound being played, in the stream's format
    qsizetype written = 0; // how much of it the server has been given
    bool timedOut = false;
    bool corked = true;                 // the stream starts corked
    pa_time_event* idleTimer = nullptr; // corks the stream once its sound has been played

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() {
        if (!loop) {
            return;
        }
        pa_threaded_mainloop_lock(loop);
        if (idleTimer) {
            pa_threaded_mainloop_get_api(loop)->time_free(idleTimer);
        }
        if (stream) {
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    static void Wake(void* self) {
        pa_threaded_mainloop_signal(static_cast<Connection*>(self)->loop, 0);
    }

    // Waits (lock held) until ready() or the start-up time is up.
    template <typename Ready> bool WaitFor(Ready ready) {
        while (!ready()) {
            if (timedOut) {
                return false;
            }
            pa_threaded_mainloop_wait(loop);
        }
        return true;
    }

    bool ContextReady() {
        return WaitFor([this] {
                   const pa_context_state_t state = pa_context_get_state(context);
                   return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state) || timedOut;
               }) &&
               pa_context_get_state(context) == PA_CONTEXT_READY;
    }

    // Connects to the server and opens the stream at the server's own rate; false when there is
    // no server to play into (or it does not answer in time).
    bool Open() {
        loop = pa_threaded_mainloop_new();
        if (!loop) {
            return false;
        }
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Pairlume");
        if (!context) {
            return false;
        }
        pa_context_set_state_callback(
            context, [](pa_context*, void* self) { Wake(self); }, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop) < 0) {
            return false;
        }
        pa_threaded_mainloop_lock(loop);
        pa_time_event* timer = pa_context_rttime_new(
            context, pa_rtclock_now() + ConnectMicroseconds,
            [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
                static_cast<Connection*>(self)->timedOut = true;
                Wake(self);
            },
            this);
        const bool open = ContextReady() && ReadServerFormat() && OpenStream();
        if (timer) {
            pa_threaded_mainloop_get_api(loop)->time_free(timer);
        }
        pa_threaded_mainloop_unlock(loop);
        return open;
    }

    bool ReadServerFormat() {
        pa_operation* op = pa_context_get_server_info(
            context,
            [](pa_context*, const pa_server_info* info, void* self) {
                auto* connection = static_cast<Connection*>(self);
                if (info && pa_sample_spec_valid(&info->sample_spec)) {
                    connection->spec.rate = info->sample_spec.rate;
                    connection->spec.channels =
                        std::clamp<std::uint8_t>(info->sample_spec.channels, 1, 2);
                }
                Wake(self);
            },
            this);
        if (!op) {
            return false;
        }
        const bool answered =
            WaitFor([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
        pa_operation_unref(op);
        format = {static_cast<int>(spec.rate), spec.channels};
        return answered;
    }

    bool OpenStream() {
        stream = pa_stream_new(context, "Pairlume sounds", &spec, nullptr);
        if (!stream) {
            return false;
        }
        pa_stream_set_state_callback(
            stream, [](pa_stream*, void* self) { Wake(self); }, this);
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
            return false;
        }
        return WaitFor([this] {
                   const pa_stream_state_t state = pa_stream_get_state(stream);
                   return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
               }) &&
               pa_stream_get_state(stream) == PA_STREAM_READY;
    }

    // A running stream costs the server and this process a wake-up at every request, so it is
    // corked while the game is silent and uncorked, which takes a few milliseconds on both
    // servers, with the next sound.
    void Cork(bool cork) {
        if (cork != corked && Playing()) {
            if (pa_operation* op = pa_stream_cork(stream, cork ? 1 : 0, nullptr, nullptr)) {
                pa_operation_unref(op);
                corked = cork;
            }
        }
    }

    // Starts the pending sound: uncorks the stream and corks it again some time after the
    // sound's end (later still while a long one is being written).
    void Start() {
        const pa_usec_t length =
            pa_bytes_to_usec(static_cast<std::uint64_t>(pending.size()), &spec);
        Write(static_cast<qsizetype>(pa_usec_to_bytes(MaxQueuedMicroseconds, &spec)));
        Cork(false);
        CorkAfter(length + IdleMicroseconds);
    }

    // Corks the stream after `delay`, or later while a long sound is still being written.
    void CorkAfter(pa_usec_t delay) {
        const pa_usec_t at = pa_rtclock_now() + delay;
        if (idleTimer) {
            pa_context_rttime_restart(context, idleTimer, at);
            return;
        }
        idleTimer = pa_context_rttime_new(
            context, at,
            [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
                auto* connection = static_cast<Connection*>(self);
                if (connection->pending.isEmpty()) {
                    connection->Cork(true);
                } else {
                    connection->CorkAfter(IdleMicroseconds);
                }
            },
            this);
    }

    bool Playing() const {
        return pa_context_get_state(context) == PA_CONTEXT_READY &&
               pa_stream_get_state(stream) == PA_STREAM_READY;
    }

    // Drops whatever is still queued on the server: the sound being played ends there.
    void Drop() {
        pending.clear();
        written = 0;
        if (Playing()) {
            if (pa_operation* op = pa_stream_flush(stream, nullptr, nullptr)) {
                pa_operation_unref(op);
            }
        }
    }

    // Hands the server up to `room` more bytes of the pending sound; the first bytes of a sound
    // go where the server reads next.
    void Write(qsizetype room) {
        const qsizetype frame = static_cast<qsizetype>(pa_frame_size(&spec));
        const qsizetype size = std::min(pending.size() - written, room) / frame * frame;
        if (size <= 0 || !Playing()) {
            return;
        }
        const pa_seek_mode_t seek = written == 0 ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
        if (pa_stream_write(stream, pending.constData() + written, static_cast<size_t>(size),
                            nullptr, 0, seek) == 0) {
            written += size;
        }
        if (written >= pending.size()) {
            pending.clear();
            written = 0;
        }
    }
};

StreamSoundOutput::StreamSoundOutput() : pulse_(std::make_unique<Connection>()) {
    if (!pulse_->Open()) {
        pulse_.reset();
        qWarning("Pairlume: no audio output found; the game plays without sound.");
    }
}

StreamSoundOutput::~StreamSoundOutput() = default;

void StreamSoundOutput::stop() {
    if (pulse_) {
        pa_threaded_mainloop_lock(pulse_->loop);
        pulse_->Drop();
        pa_threaded_mainloop_unlock(pulse_->loop);
    }
}

void StreamSoundOutput::play(const QString& /*path*/, const QByteArray& wave) {
    const std::optional<PcmWave> pcm = ParseWave(wave);
    if (!pulse_ || !pcm) {
        return;
    }
    QByteArray samples = ConvertWave(*pcm, pulse_->format);
    pa_threaded_mainloop_lock(pulse_->loop);
    pulse_->Drop();
    pulse_->pending = std::move(samples);
    pulse_->Start();
    pa_threaded_mainloop_unlock(pulse_->loop);
}

void StreamSoundOutput::beep() {
    QApplication::beep();
}

} // namespace pairlume
