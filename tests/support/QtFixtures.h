// Fixtures for tests of the Qt layer: a folder of stand-in media files, a sound output that
// records what it was asked, and the main window built over them.
#pragma once

#include "GameFakes.h"
#include "media/SoundPlayer.h"
#include "records/BestTimesStore.h"
#include "window/frmMain.h"

#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pairlume::testing {

// The settings file the game stores the player's name in (under the tests' own config folder).
inline QSettings GameSettingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pairlume"),
                     QStringLiteral("Pairlume"));
}

// Where the game's settings file lies.
inline QString SettingsPath() {
    return GameSettingsFile().fileName();
}

class RecordingSoundOutput final : public SoundOutput {
public:
    QStringList calls; // "stop", "play <path>", "beep"
    void stop() override { calls << QStringLiteral("stop"); }
    void play(const QString& path, const QByteArray&) override {
        calls << QStringLiteral("play ") + path;
    }
    void beep() override { calls << QStringLiteral("beep"); }
};

// A minimal valid 16-bit PCM WAV of the given number of frames of silence.
inline QByteArray SilentWave(int frames = 441) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataSize = static_cast<quint32>(frames) * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    bytes.append(QByteArray(static_cast<qsizetype>(dataSize), '\0'));
    return bytes;
}

// The colour of each stand-in picture: the back is grey, face f a colour of its own.
inline QColor StandInColor(int face) {
    static const QColor colors[] = {Qt::gray, Qt::red,     Qt::green,     Qt::blue,
                                    Qt::cyan, Qt::magenta, Qt::darkYellow};
    return colors[face];
}

// A folder holding the game's sixteen files: plain coloured PNGs and silent WAVs.
class StandInMedia {
public:
    StandInMedia() {
        Write("CardBack.b", 0);
        for (int face = 1; face <= FaceCount; ++face) {
            Write(QStringLiteral("Card%1.b").arg(face), face);
        }
        QStringList sounds = {QStringLiteral("Sstart.w"), QStringLiteral("Sdown.w"),
                              QStringLiteral("Svic.w")};
        for (int face = 1; face <= FaceCount; ++face) {
            sounds << QStringLiteral("Snd%1.w").arg(face);
        }
        for (const QString& name : sounds) {
            QFile file(path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(SilentWave());
        }
    }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    void Write(const QString& name, int face) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(StandInColor(face));
        EXPECT_TRUE(image.save(path(name), "PNG"));
    }
    QTemporaryDir dir_;
};

// The real main window over stand-in media, a scripted deal and recorded sound; and, for a test
// that sets keepBestTimes, best times kept in a file of the test's own.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    void Build() {
        window = std::make_unique<frmMain>(
            media.folder(), sound, names, random,
            [this](const QString& message) { fatalErrors << message; },
            keepBestTimes ? &bestTimes : nullptr);
    }

    // Deals faces[i] to card i at the next new game.
    void ScriptDeal(const std::array<int, CardCount>& faces) {
        random.script = ScriptedRandom::DealOf(faces);
    }

    StandInMedia media;
    RecordingSoundOutput sound;
    FakeNameSetting names;
    ScriptedRandom random;
    bool keepBestTimes = false;
    QTemporaryDir dataFolder;
    QString bestTimesPath = dataFolder.filePath(QStringLiteral("best-times.json"));
    BestTimesStore bestTimes{bestTimesPath};
    QStringList fatalErrors;
    std::unique_ptr<frmMain> window;
};

} // namespace pairlume::testing
