// Playing the game's sounds.
#include "media/SoundPlayer.h"

#include "media/Wave.h"

#include <QFile>

namespace pairlume {

namespace {

// Larger files are no sound of this game; refusing them keeps a stray huge file from stalling.
constexpr qint64 MaxWaveBytes = 64 * 1024 * 1024;

} // namespace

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

} // namespace pairlume
