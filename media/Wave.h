// Reading RIFF WAVE files of uncompressed PCM and converting their samples for an audio server:
// pure byte work, with no server and no GUI.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace pairlume {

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

} // namespace pairlume
