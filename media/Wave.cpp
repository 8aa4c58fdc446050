// Reading RIFF WAVE files of uncompressed PCM and converting their samples.
#include "media/Wave.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace pairlume {

namespace {

quint32 ReadU32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 ReadU16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

} // namespace

std::optional<PcmWave> ParseWave(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // The size test comes first so that neither comparison reads past a short input. The length
    // field at offset 4 is not looked at; the bounds come from the real byte count.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // The first `fmt ` and `data` chunks, in whichever order they come; other chunks are
    // skipped, each padded to an even size.
    std::optional<PcmWave> wave;
    // Kept apart from wave: a format chunk that is well formed but unsupported sets this and
    // leaves wave empty, so a later format chunk cannot stand in for the first.
    bool formatSeen = false;
    const char* samples = nullptr;
    qsizetype sampleBytes = 0;
    qsizetype pos = 12;
    while (pos + 8 <= size && (!formatSeen || !samples)) {
        const char* chunk = data + pos;
        // Where qsizetype has 64 bits, any 32-bit size stays positive and the sums below cannot
        // overflow.
        const qsizetype chunkSize = ReadU32(chunk + 4);
        const qsizetype body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !formatSeen) {
            if (chunkSize < 16 || body + 16 > size) {
                return std::nullopt;
            }
            formatSeen = true;
            const quint16 format = ReadU16(data + body);
            const quint16 channels = ReadU16(data + body + 2);
            const quint32 rate = ReadU32(data + body + 4);
            const quint16 bits = ReadU16(data + body + 14);
            // Format 1 is uncompressed PCM. Anything outside these limits leaves wave empty, and
            // the check after the loop then refuses the file.
            if (format == 1 && channels >= 1 && channels <= 2 && rate >= 8000 && rate <= 192000 &&
                (bits == 8 || bits == 16)) {
                wave = PcmWave{channels, static_cast<int>(rate), bits, {}};
            }
        } else if (std::memcmp(chunk, "data", 4) == 0 && !samples) {
            // A data chunk cut short means a truncated file.
            if (chunkSize > size - body) {
                return std::nullopt;
            }
            samples = data + body;
            sampleBytes = chunkSize;
        }
        // The size field does not count the pad byte: a 5-byte chunk at 12 has its body at 20 and
        // the next chunk at 26.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!wave || !samples) {
        return std::nullopt;
    }
    // A stray byte after the last whole frame is no sample.
    const qsizetype frameBytes = wave->channels * wave->bitsPerSample / 8;
    // Refusing less than one frame means that a parsed wave holds at least one. With 16-bit stereo
    // a frame is 4 bytes, so 10 bytes are trimmed to 8 below.
    if (sampleBytes < frameBytes) {
        return std::nullopt;
    }
    // Only a view is stored, so the caller must keep the parsed bytes alive and unchanged while
    // the wave is in use.
    wave->samples = QByteArrayView(samples, sampleBytes - sampleBytes % frameBytes);
    return wave;
}

// A default-made wave gives 0 rather than a division by zero. For example, 88200 bytes of 16-bit
// stereo at 44100 Hz are 22050 frames, or 0.5 seconds.
double WaveSeconds(const PcmWave& wave) {
    const qsizetype frameBytes = wave.channels * wave.bitsPerSample / 8;
    return frameBytes > 0 && wave.sampleRate > 0
               ? static_cast<double>(wave.samples.size() / frameBytes) / wave.sampleRate
               : 0.0;
}

// Needs a wave with channels and bits set, since it divides by the frame size. The result stays a
// double so that a huge size can be compared with a limit before any integer is made of it. From
// 24000 to 48000 Hz the step is 0.5, so 100 mono frames become 200, or 800 bytes in stereo.
double ConvertedBytes(const PcmWave& wave, const SoundFormat& format) {
    const qsizetype inFrames = wave.samples.size() / (wave.channels * wave.bitsPerSample / 8);
    const double step = static_cast<double>(wave.sampleRate) / format.sampleRate;
    return std::floor(static_cast<double>(inFrames) / step) * format.channels * 2;
}

QByteArray ConvertWave(const PcmWave& wave, const SoundFormat& format) {
    const int inChannels = wave.channels;
    const int bytesPerSample = wave.bitsPerSample / 8;
    const qsizetype inFrames = wave.samples.size() / (inChannels * bytesPerSample);
    const int outChannels = format.channels;
    // Checked before anything is allocated; the format's own values are tested before
    // ConvertedBytes divides by its rate.
    if (inFrames == 0 || outChannels < 1 || format.sampleRate <= 0 ||
        ConvertedBytes(wave, format) > static_cast<double>(MaxWaveBytes)) {
        return {};
    }
    // Scales both sample widths to the range from -1 to just under 1. Bytes are unsigned with
    // silence at 128, so 0 gives -1.0 and 255 gives 127/128.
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
    const double step = static_cast<double>(wave.sampleRate) / format.sampleRate;
    // The same sum as in ConvertedBytes, so the size checked above is the size allocated here.
    const auto outFrames = static_cast<qsizetype>(static_cast<double>(inFrames) / step);
    QByteArray out(outFrames * outChannels * 2, Qt::Uninitialized);
    auto* target = reinterpret_cast<qint16*>(out.data());
    for (qsizetype f = 0; f < outFrames; ++f) {
        // Worked out afresh from f, not added up step by step, so rounding errors do not build up
        // over a long sound.
        const double position = static_cast<double>(f) * step;
        const auto i = static_cast<qsizetype>(position);
        // The last input frame has no successor and is blended with itself. With step 0.5, output
        // frame 3 lies at 1.5, halfway between input frames 1 and 2.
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

} // namespace pairlume
