// Playing the game's sounds: one at a time, each new sound cutting off the one before.
#pragma once

#include "game/Ports.h"

#include <QByteArray>
#include <QString>
#include <set>
#include <string>

namespace pairlume {

// Where sounds go. The real one plays through the audio server; tests record the requests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void stop() = 0;
    // wave: the bytes of the WAV file at path, already checked to be playable.
    virtual void play(const QString& path, const QByteArray& wave) = 0;
    virtual void beep() = 0; // the desktop's default sound
    // Off: whatever plays stops, and nothing is held on the audio server until it is on again.
    virtual void SetEnabled(bool enabled) {
        if (!enabled) {
            stop();
        }
    }
};

class SoundPlayer final : public WavePlayer {
public:
    explicit SoundPlayer(SoundOutput& output) : output_(output) {}
    // Reads the file at every call. A missing, unreadable or broken file plays the default sound;
    // so does one too long or too large to be a sound of this game, and standard error says so
    // once per file. Only a regular file is read, so the window never waits on a FIFO or a
    // device that does not end.
    void PlayWave(const std::string& path) override;
    // Off: no sound plays, not even the default one, and the output lets go of the server.
    void SetEnabled(bool enabled);

private:
    SoundOutput& output_;
    bool enabled_ = true;
    std::set<std::string> refused_; // the files standard error has named
};

} // namespace pairlume
