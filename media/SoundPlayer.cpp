// Playing the game's sounds.
#include "SoundPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pairlume {

namespace {

quint32 ReadU32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 ReadU16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

// Larger files are no sound of this game; refusing them keeps a stray huge file from stalling.
constexpr qint64 MaxWaveBytes = 64 * 1024 * 1024;

// The sink's buffer sets how far ahead of the speaker the server mixes: short, so that a sound
// starts at once. What the game writes is not bound by it: the server keeps whatever it is given,
// so each sound is handed over whole (up to WriteAhead at a time) and a busy moment of the game
// (a deal, a repaint) can never let the stream run dry in the middle of a sound.
constexpr qint64 SinkBufferMicroseconds = 40000;
constexpr qint64 WriteAheadMicroseconds = 2000000;
constexpr int FeedIntervalMs = 250;

// Qt's audio back end, when it first looks for devices and finds no audio server, prints
// warnings of its own (PulseAudio's "pa_context_connect() failed", in the default logging
// category, so no filter rule can single them out). While the device list is read, messages are
// held back: dropped when there is indeed no output, for the game's own line says it plainly,
// and passed on unchanged otherwise.
class HeldMessages {
public:
    HeldMessages() { previous_ = qInstallMessageHandler(&Hold); }
    ~HeldMessages() { Release(true); }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Ends the hold; passes the held messages on, or drops them.
    void Release(bool passOn) {
        if (!previous_) {
            return;
        }
        qInstallMessageHandler(previous_);
        std::vector<Message> held;
        {
            const QMutexLocker lock(&mutex_);
            held.swap(held_);
        }
        if (passOn) {
            for (const Message& m : held) {
                const QMessageLogContext context(m.file, m.line, m.function, m.category);
                previous_(m.type, context, m.text);
            }
        }
        previous_ = nullptr;
    }

private:
    struct Message {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            previous_(type, context, text); // the program ends right after it: never held
            return;
        }
        const QMutexLocker lock(&mutex_);
        held_.push_back(
            {type, context.file, context.line, context.function, context.category, text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline QMutex mutex_;
    static inline std::vector<Message> held_;
};

} // namespace

std::optional<PcmWave> ParseWave(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::optional<PcmWave> wave;
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const char* chunk = data + pos;
        const qsizetype chunkSize = ReadU32(chunk + 4);
        const qsizetype body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || body + 16 > size) {
                return std::nullopt;
            }
            const quint16 format = ReadU16(data + body);
            const quint16 channels = ReadU16(data + body + 2);
            const quint32 rate = ReadU32(data + body + 4);
            const quint16 bits = ReadU16(data + body + 14);
            wave.reset();
            if (format == 1 && channels >= 1 && channels <= 2 && rate >= 8000 && rate <= 192000 &&
                (bits == 8 || bits == 16)) {
                wave = PcmWave{channels, static_cast<int>(rate), bits, {}};
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short means a truncated file.
            const qsizetype frameBytes = wave ? wave->channels * wave->bitsPerSample / 8 : 0;
            if (!wave || chunkSize < frameBytes || chunkSize > size - body) {
                return std::nullopt;
            }
            wave->samples = QByteArrayView(data + body, chunkSize - chunkSize % frameBytes);
            return wave;
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return std::nullopt;
}

QByteArray ConvertWave(const PcmWave& wave, const QAudioFormat& format) {
    const int inChannels = wave.channels;
    const int bytesPerSample = wave.bitsPerSample / 8;
    const qsizetype inFrames = wave.samples.size() / (inChannels * bytesPerSample);
    const int outChannels = format.channelCount();
    if (inFrames == 0 || outChannels < 1 || format.sampleRate() <= 0) {
        return {};
    }
    const auto sample = [&](qsizetype frame, int channel) -> double {
        const char* p = wave.samples.data() + (frame * inChannels + channel) * bytesPerSample;
        return bytesPerSample == 1 ? (static_cast<unsigned char>(*p) - 128) / 128.0
                                   : static_cast<qint16>(ReadU16(p)) / 32768.0;
    };
    // Which input channels make output channel c: mono feeds all, stereo maps left and right
    // onto the first two (and both onto a single one).
    const auto source = [&](qsizetype frame, int c) -> double {
        if (inChannels == 1) {
            return sample(frame, 0);
        }
        if (outChannels == 1) {
            return (sample(frame, 0) + sample(frame, 1)) / 2;
        }
        return c < 2 ? sample(frame, c) : 0.0;
    };
    const double step = static_cast<double>(wave.sampleRate) / format.sampleRate();
    const auto outFrames = static_cast<qsizetype>(static_cast<double>(inFrames) / step);
    QByteArray out(outFrames * outChannels * 2, Qt::Uninitialized);
    auto* target = reinterpret_cast<qint16*>(out.data());
    for (qsizetype f = 0; f < outFrames; ++f) {
        const double position = static_cast<double>(f) * step;
        const auto i = static_cast<qsizetype>(position);
        const qsizetype next = std::min(i + 1, inFrames - 1);
        const double fraction = position - static_cast<double>(i);
        for (int c = 0; c < outChannels; ++c) {
            const double value = source(i, c) + (source(next, c) - source(i, c)) * fraction;
            const double scaled = std::clamp(value * 32768.0, -32768.0, 32767.0);
            *target++ = qToLittleEndian(static_cast<qint16>(std::lround(scaled)));
        }
    }
    return out;
}

void SoundPlayer::PlayWave(const std::string& path) {
    const QString file = QString::fromStdString(path);
    output_.stop();
    QFile wave(file);
    QByteArray bytes;
    if (wave.size() <= MaxWaveBytes && wave.open(QIODevice::ReadOnly)) {
        bytes = wave.readAll();
    }
    if (!IsPlayableWave(bytes)) {
        output_.beep();
        return;
    }
    output_.play(file, bytes);
}

StreamSoundOutput::StreamSoundOutput() {
    HeldMessages held;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    held.Release(!device.isNull());
    if (device.isNull()) {
        qWarning("Pairlume: no audio output found; the game plays without sound.");
        return;
    }
    // 16-bit at the device's own rate and channel count, so the server has nothing to convert.
    const QAudioFormat preferred = device.preferredFormat();
    format_.setSampleFormat(QAudioFormat::Int16);
    format_.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : 44100);
    format_.setChannelCount(std::clamp(preferred.channelCount(), 1, 2));
    sink_ = std::make_unique<QAudioSink>(device, format_);
    sink_->setBufferSize(format_.bytesForDuration(SinkBufferMicroseconds));
    feeder_.setTimerType(Qt::PreciseTimer);
    feeder_.setInterval(FeedIntervalMs);
    QObject::connect(&feeder_, &QTimer::timeout, [this] { Feed(); });
}

StreamSoundOutput::~StreamSoundOutput() = default;

void StreamSoundOutput::stop() {
    feeder_.stop();
    pending_.clear();
    written_ = 0;
    // Stopping closes the sink's stream, which drops at once whatever is queued in it; the next
    // sound gets a fresh stream. (A stream left open after its sound has been drained is no
    // place for the next one: PipeWire then loses part of that sound's beginning.)
    if (sink_ && device_) {
        sink_->stop();
        device_ = nullptr;
    }
}

void StreamSoundOutput::play(const QString& /*path*/, const QByteArray& wave) {
    stop();
    const std::optional<PcmWave> pcm = ParseWave(wave);
    if (!sink_ || !pcm) {
        return;
    }
    device_ = sink_->start();
    if (!device_) {
        return; // the audio server went away: silence, the game goes on
    }
    pending_ = ConvertWave(*pcm, format_);
    // The server starts a stream once its buffer holds enough; silence after a short sound fills
    // it, so that even a click of a few milliseconds is heard.
    const qsizetype least = 2 * std::max<qsizetype>(sink_->bufferSize(), 0);
    if (pending_.size() < least) {
        pending_.append(QByteArray(least - pending_.size(), '\0'));
    }
    Feed();
}

void StreamSoundOutput::Feed() {
    if (!device_) {
        return;
    }
    if (written_ == 0) {
        started_.start();
    }
    const qsizetype frame = format_.bytesPerFrame();
    const qsizetype played = format_.bytesForDuration(started_.nsecsElapsed() / 1000);
    const qsizetype room =
        std::min(pending_.size() - written_,
                 played + format_.bytesForDuration(WriteAheadMicroseconds) - written_) /
        frame * frame;
    if (room > 0) {
        const qint64 taken = device_->write(pending_.constData() + written_, room);
        written_ += std::max<qint64>(taken, 0);
    }
    if (written_ >= pending_.size()) {
        feeder_.stop();
        pending_.clear();
        written_ = 0;
    } else if (!feeder_.isActive()) {
        feeder_.start();
    }
}

void StreamSoundOutput::beep() {
    QApplication::beep();
}

} // namespace pairlume
