// Playing the game's sounds.
#include "SoundPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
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

bool IsPlayableWave(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool formatOk = false;
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const char* chunk = data + pos;
        const qsizetype chunkSize = ReadU32(chunk + 4);
        const qsizetype body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || body + 16 > size) {
                return false;
            }
            const quint16 format = ReadU16(data + body);
            const quint16 channels = ReadU16(data + body + 2);
            const quint32 rate = ReadU32(data + body + 4);
            const quint16 bits = ReadU16(data + body + 14);
            formatOk = format == 1 && channels >= 1 && channels <= 2 && rate >= 8000 &&
                       rate <= 192000 && (bits == 8 || bits == 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short means a truncated file.
            return formatOk && chunkSize > 0 && chunkSize <= size - body;
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return false;
}

void SoundPlayer::PlayWave(const std::string& path) {
    const QString file = QString::fromStdString(path);
    output_.stop();
    QFile wave(file);
    if (wave.size() > MaxWaveBytes || !wave.open(QIODevice::ReadOnly) ||
        !IsPlayableWave(wave.readAll())) {
        output_.beep();
        return;
    }
    output_.play(file);
}

EffectSoundOutput::EffectSoundOutput() {
    HeldMessages held;
    const bool noOutput = QMediaDevices::defaultAudioOutput().isNull();
    held.Release(!noOutput);
    if (noOutput) {
        qWarning("Pairlume: no audio output found; the game plays without sound.");
        return;
    }
    effect_ = std::make_unique<QSoundEffect>();
    QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
        if (effect_->status() == QSoundEffect::Error) {
            beep();
        }
    });
}

EffectSoundOutput::~EffectSoundOutput() = default;

void EffectSoundOutput::stop() {
    if (effect_) {
        effect_->stop();
    }
}

void EffectSoundOutput::play(const QString& path) {
    if (!effect_) {
        return;
    }
    // Clearing the source first makes the effect read the file again even when the same sound
    // plays twice in a row.
    effect_->setSource(QUrl());
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
}

void EffectSoundOutput::beep() {
    QApplication::beep();
}

} // namespace pairlume
