// What the in-process benchmarks share: the real main window wired to a sound output that only
// counts (the real SoundPlayer in front of it still reads and checks every WAV file), a fixed
// player name and the real clock-seeded random source.
#pragma once

#include "game/ClockSeededRandom.h"
#include "game/Ports.h"
#include "media/SoundPlayer.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace pairlume::bench {

// The game's media as the build made them.
inline std::string DataFolder() {
    return PAIRLUME_BENCH_DATA;
}

class CountingSoundOutput final : public SoundOutput {
public:
    int plays = 0;
    int beeps = 0;
    void stop() override {}
    void play(const QString&, const QByteArray&) override { ++plays; }
    void beep() override { ++beeps; }
};

class FixedNameSetting final : public PlayerNameSetting {
public:
    std::string ReadPlayerName() const override { return "Tav"; }
    NameWriteOutcome WritePlayerName(const std::string&) override { return {}; }
};

// Benchmarks run offscreen unless told otherwise.
inline void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

struct GameWindow {
    CountingSoundOutput sound;
    FixedNameSetting names;
    ClockSeededRandom random;
    frmMain window{QString::fromStdString(DataFolder()), sound, names, random,
                   [](const QString& message) {
                       // A figure measured without the pictures would mean nothing.
                       std::fprintf(stderr, "bench: %s\n", qUtf8Printable(message));
                       std::exit(2);
                   }};

    GameWindow() {
        window.Load();
        window.show();
        QApplication::processEvents();
        if (sound.beeps != 0 || sound.plays != 1) {
            std::fprintf(stderr, "bench: the start sound in %s is not playable\n",
                         DataFolder().c_str());
            std::exit(2);
        }
    }
};

} // namespace pairlume::bench
