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

// The longest sound the game plays, and the most bytes a sound may take, both as its file and
// once converted for the audio server: the game's own sounds last about two seconds, and a
// stray long file converted to a server's format grows many times over (an 8-bit mono file at
// 8000 Hz 24 times at 48000 Hz in stereo) on the audio client's thread, where running out of
// memory would end the program.
constexpr double MaxWaveSeconds = 30;
constexpr qsizetype MaxWaveBytes = qsizetype{8} * 1024 * 1024;

// The PCM of a complete RIFF WAVE file of 8- or 16-bit PCM, one or two channels; nothing for
// anything else (empty, cut short, compressed, not WAV).
std::optional<PcmWave> ParseWave(const QByteArray& bytes);
inline bool IsPlayableWave(const QByteArray& bytes) {
    return ParseWave(bytes).has_value();
}

// How long the wave plays.
double WaveSeconds(const PcmWave& wave);

// What a sound is converted to for the audio server: 16-bit signed little-endian samples,
// interleaved, at this rate and channel count.
struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
};

// How many bytes ConvertWave makes of the wave in the given format.
double ConvertedBytes(const PcmWave& wave, const SoundFormat& format);

// The wave's samples in the given format: resampled linearly, a mono wave copied to every
// channel, a stereo one mixed down for one channel. Nothing when that would take more than
// MaxWaveBytes.
QByteArray ConvertWave(const PcmWave& wave, const SoundFormat& format);

} // namespace pairlume
