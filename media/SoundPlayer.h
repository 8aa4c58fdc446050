// Playing the game's sounds: one at a time, each new sound cutting off the one before.
#pragma once

#include "Ports.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSoundEffect;

namespace pairlume {

// Where sounds go. The real one plays through Qt Multimedia; tests record the requests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void stop() = 0;
    virtual void play(const QString& path) = 0; // a WAV file already checked to be playable
    virtual void beep() = 0;                    // the desktop's default sound
};

// True when the bytes are a complete RIFF WAVE file of uncompressed 8- or 16-bit PCM.
bool IsPlayableWave(const QByteArray& bytes);

class SoundPlayer final : public WavePlayer {
public:
    explicit SoundPlayer(SoundOutput& output) : output_(output) {}
    // Reads the file at every call. A missing, unreadable or broken file plays the default sound.
    void PlayWave(const std::string& path) override;

private:
    SoundOutput& output_;
};

// Plays through QSoundEffect. With no audio device it stays silent and says so once.
class EffectSoundOutput final : public SoundOutput {
public:
    EffectSoundOutput();
    ~EffectSoundOutput() override;
    void stop() override;
    void play(const QString& path) override;
    void beep() override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace pairlume
