// Playing the game's sounds: one at a time, each new sound cutting off the one before.
#pragma once

#include "game/Ports.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace pairlume {

// Where sounds go. The real one plays through an audio sink; tests record the requests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void stop() = 0;
    // wave: the bytes of the WAV file at path, already checked to be playable.
    virtual void play(const QString& path, const QByteArray& wave) = 0;
    virtual void beep() = 0; // the desktop's default sound
};

// The samples of a RIFF WAVE file of uncompressed PCM: 8-bit unsigned or 16-bit signed,
// interleaved. samples points into the bytes it was parsed from.
struct PcmWave {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArrayView samples;
};

// The PCM of a complete RIFF WAVE file of 8- or 16-bit PCM, one or two channels; nothing for
// anything else (empty, cut short, compressed, not WAV).
std::optional<PcmWave> ParseWave(const QByteArray& bytes);
inline bool IsPlayableWave(const QByteArray& bytes) {
    return ParseWave(bytes).has_value();
}

// What a sound is converted to for the audio server: 16-bit signed little-endian samples,
// interleaved, at this rate and channel count.
struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
};

// The wave's samples in the given format: resampled linearly, a mono wave copied to every
// channel, a stereo one mixed down for one channel.
QByteArray ConvertWave(const PcmWave& wave, const SoundFormat& format);

class SoundPlayer final : public WavePlayer {
public:
    explicit SoundPlayer(SoundOutput& output) : output_(output) {}
    // Reads the file at every call. A missing, unreadable or broken file plays the default sound.
    void PlayWave(const std::string& path) override;

private:
    SoundOutput& output_;
};

// Plays through one playback stream of the audio server, opened once for the program's life and
// kept running (silent between sounds): a new sound drops whatever is still queued on the server
// and takes its place at once, with no stream to start. With no audio server it stays silent and
// says so once; if the server goes away later, it stays silent.
class StreamSoundOutput final : public SoundOutput {
public:
    StreamSoundOutput();
    ~StreamSoundOutput() override;
    StreamSoundOutput(const StreamSoundOutput&) = delete;
    StreamSoundOutput& operator=(const StreamSoundOutput&) = delete;
    void stop() override;
    void play(const QString& path, const QByteArray& wave) override;
    void beep() override;

private:
    struct Connection;
    std::unique_ptr<Connection> pulse_; // null when there is no audio server
};

} // namespace pairlume
