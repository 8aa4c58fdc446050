// WAV files as the game may be given them, read and converted to the audio server's format:
// every row is checked against the waveform it holds, worked out from the signal written into
// the file, never from the converter's own arithmetic.
#include "media/Wave.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace pairlume {
namespace {

// The signal in every file: a 250 Hz sine, left at 0.8 of full scale, right (when there is one)
// at 0.4 and in opposite phase. Mixed down to one channel, (L + R) / 2 is a sine at 0.2.
constexpr double ToneHz = 250;
constexpr double LeftAmplitude = 0.8;
constexpr double RightAmplitude = -0.4;
constexpr double Seconds = 0.1;

double Tone(double amplitude, double seconds) {
    return amplitude * std::sin(2 * std::numbers::pi * ToneHz * seconds);
}

enum class Layout {
    Canonical, // `fmt ` of 16 bytes, then `data`
    OddChunks, // `fmt ` of 18 bytes, an odd-sized `LIST` chunk with its pad byte, then `data`
    DataFirst, // `data` before `fmt `
    StrayByte, // `data` ends in one byte short of a frame, then its pad byte
};

void AppendU16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void AppendU32(std::string& out, quint32 value) {
    AppendU16(out, value & 0xffff);
    AppendU16(out, value >> 16);
}

void AppendChunk(std::string& out, const char* id, const std::string& body) {
    out.append(id, 4);
    AppendU32(out, static_cast<quint32>(body.size()));
    out += body;
    if (body.size() % 2 == 1) {
        out.push_back('\0');
    }
}

QByteArray MakeWave(int bits, int channels, int rate, Layout layout, double seconds = Seconds) {
    const int frames = static_cast<int>(std::lround(rate * seconds));
    std::string samples;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double value =
                Tone(c == 0 ? LeftAmplitude : RightAmplitude, static_cast<double>(f) / rate);
            if (bits == 8) {
                samples.push_back(static_cast<char>(128 + std::lround(value * 128)));
            } else {
                AppendU16(samples, static_cast<unsigned>(std::lround(value * 32768)) & 0xffff);
            }
        }
    }
    if (layout == Layout::StrayByte) {
        samples.push_back('\x7f');
    }
    std::string format;
    AppendU16(format, 1); // PCM
    AppendU16(format, static_cast<unsigned>(channels));
    AppendU32(format, static_cast<quint32>(rate));
    AppendU32(format, static_cast<quint32>(rate * channels * bits / 8));
    AppendU16(format, static_cast<unsigned>(channels * bits / 8));
    AppendU16(format, static_cast<unsigned>(bits));
    if (layout == Layout::OddChunks) {
        AppendU16(format, 0); // no extra format bytes
    }
    std::string chunks;
    if (layout == Layout::DataFirst) {
        AppendChunk(chunks, "data", samples);
        AppendChunk(chunks, "fmt ", format);
    } else {
        AppendChunk(chunks, "fmt ", format);
        if (layout == Layout::OddChunks) {
            AppendChunk(chunks, "LIST", "INFOab\x01");
        }
        AppendChunk(chunks, "data", samples);
    }
    std::string file = "RIFF";
    AppendU32(file, static_cast<quint32>(4 + chunks.size()));
    file += "WAVE" + chunks;
    return QByteArray(file.data(), static_cast<qsizetype>(file.size()));
}

struct ConversionCase {
    const char* name;
    int bits;
    int channels;
    int rate;
    Layout layout;
    SoundFormat out;
};

// One 16-bit sample of the converted sound, -1..1.
double Sample(const QByteArray& pcm, const SoundFormat& format, qsizetype frame, int channel) {
    const char* p = pcm.constData() + (frame * format.channels + channel) * 2;
    return qFromLittleEndian<qint16>(p) / 32768.0;
}

class ConvertWaveTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertWaveTest, HoldsTheSameToneInTheServersFormat) {
    const ConversionCase& c = GetParam();
    const QByteArray file = MakeWave(c.bits, c.channels, c.rate, c.layout);
    const std::optional<PcmWave> wave = ParseWave(file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->channels, c.channels);
    EXPECT_EQ(wave->sampleRate, c.rate);
    EXPECT_EQ(wave->bitsPerSample, c.bits);

    const QByteArray pcm = ConvertWave(*wave, c.out);
    ASSERT_EQ(pcm.size() % (2 * c.out.channels), 0);
    const qsizetype frames = pcm.size() / (2 * c.out.channels);
    // As long as the file, to a frame.
    const double seconds = std::round(Seconds * c.rate) / c.rate;
    EXPECT_NEAR(static_cast<double>(frames), seconds * c.out.sampleRate, 1.0);

    // What each output channel must hold: the channel itself, or both mixed, or mono copied.
    const auto amplitude = [&](int channel) {
        if (c.channels == 1) {
            return LeftAmplitude;
        }
        if (c.out.channels == 1) {
            return (LeftAmplitude + RightAmplitude) / 2;
        }
        return channel == 0 ? LeftAmplitude : RightAmplitude;
    };
    // Linear interpolation of a 250 Hz tone sampled at 8 kHz is off by 0.4% of full scale at
    // most, an 8-bit sample by half a step in 128.
    const double tolerance = 0.01;
    for (int channel = 0; channel < c.out.channels; ++channel) {
        double peak = 0;
        for (qsizetype f = 0; f < frames; ++f) {
            peak = std::max(peak, std::abs(Sample(pcm, c.out, f, channel)));
        }
        EXPECT_NEAR(peak, std::abs(amplitude(channel)), tolerance) << "channel " << channel;
        // Silence at the start, the crest a quarter period in (1 ms), a point in between.
        for (const double at : {0.0, 0.001, 0.0513}) {
            const auto frame = static_cast<qsizetype>(std::lround(at * c.out.sampleRate));
            const double expected =
                Tone(amplitude(channel), static_cast<double>(frame) / c.out.sampleRate);
            EXPECT_NEAR(Sample(pcm, c.out, frame, channel), expected, tolerance)
                << "channel " << channel << " at " << at << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConvertWaveTest,
    ::testing::Values(
        ConversionCase{"Pcm16Mono44100ToStereo44100", 16, 1, 44100, Layout::Canonical, {44100, 2}},
        ConversionCase{"Pcm16Mono8000ToStereo48000", 16, 1, 8000, Layout::Canonical, {48000, 2}},
        ConversionCase{"Pcm16Mono48000ToMono44100", 16, 1, 48000, Layout::OddChunks, {44100, 1}},
        ConversionCase{"Pcm16Stereo96000ToMono44100", 16, 2, 96000, Layout::Canonical, {44100, 1}},
        ConversionCase{
            "Pcm16Stereo22050ToStereo48000", 16, 2, 22050, Layout::StrayByte, {48000, 2}},
        ConversionCase{
            "Pcm16Stereo32000ToStereo44100", 16, 2, 32000, Layout::DataFirst, {44100, 2}},
        ConversionCase{"Pcm8Mono11025ToStereo44100", 8, 1, 11025, Layout::Canonical, {44100, 2}},
        ConversionCase{"Pcm8Mono96000ToMono48000", 8, 1, 96000, Layout::StrayByte, {48000, 1}},
        ConversionCase{"Pcm8Stereo8000ToMono48000", 8, 2, 8000, Layout::OddChunks, {48000, 1}},
        ConversionCase{"Pcm8Stereo44100ToStereo48000", 8, 2, 44100, Layout::DataFirst, {48000, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ParseWaveTest, RefusesWhatItCannotPlayWhole) {
    const QByteArray whole = MakeWave(16, 2, 44100, Layout::Canonical);
    // Byte offsets in the canonical header: format tag 20, channels 22, rate 24, bits 34.
    const auto patched = [&](qsizetype at, quint32 value, int width) {
        QByteArray bytes = whole;
        for (int i = 0; i < width; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
        }
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the data", whole.left(whole.size() - 3)},
        {"cut inside the format", whole.left(30)},
        {"compressed", patched(20, 2, 2)},
        {"three channels", patched(22, 3, 2)},
        {"24-bit", patched(34, 24, 2)},
        {"4000 Hz", patched(24, 4000, 4)},
        {"no data chunk", MakeWave(16, 1, 8000, Layout::Canonical).left(36)},
        {"not RIFF", QByteArray("RIFX") + whole.mid(4)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseWave(c.bytes).has_value()) << c.what;
    }
}

// A long sound at a low rate grows many times over in a server's format: 30 s of 8-bit mono at
// 8000 Hz (240 kB) is 5.8 MB at 48000 Hz in stereo, and 23 MB at 192000 Hz, past MaxWaveBytes,
// where nothing is made.
TEST(ConvertWaveTest, MakesNothingLargerThanTheLimit) {
    const QByteArray file = MakeWave(8, 1, 8000, Layout::Canonical, 30);
    const std::optional<PcmWave> wave = ParseWave(file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_DOUBLE_EQ(WaveSeconds(*wave), 30);
    EXPECT_EQ(ConvertWave(*wave, {48000, 2}).size(), 30 * 48000 * 2 * 2);
    EXPECT_GT(ConvertedBytes(*wave, {192000, 2}), static_cast<double>(MaxWaveBytes));
    EXPECT_TRUE(ConvertWave(*wave, {192000, 2}).isEmpty());
}

} // namespace
} // namespace pairlume
