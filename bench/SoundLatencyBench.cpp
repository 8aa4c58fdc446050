// Onset latency of the game's sounds: from the PlayWave call to the first sample of the sound at
// the audio server's sink, through the real SoundPlayer and StreamSoundOutput.
//
// Standard input is the sink's monitor as the server records it (16-bit stereo, 44100 Hz; see
// tests/e2e/sound_server.py). A thread reads it and stamps every block it receives on the
// monotonic clock that also stamps each PlayWave call; a recorded sample's moment is then the
// earliest that the blocks received just after it allow. The sound played is a probe tone (5.5
// kHz, found by its waveform); every other play first starts the game's victory sound, which the
// probe then cuts off 300 ms later, as the next game's start sound does.
//
//   bench-sound-latency [plays]      (24 by default)
#include "media/StreamSoundOutput.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double ProbeHz = 5500.0;
constexpr int ProbeFrames = Rate * 150 / 1000;
constexpr int MatchFrames = 88; // 2 ms of the probe: eleven periods

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Recording {
    std::mutex mutex;
    std::vector<float> samples;                      // left channel, -1..1
    std::vector<std::pair<double, size_t>> arrivals; // (moment, samples received by then)

    void Read() {
        std::vector<char> block(4096);
        std::vector<char> carry;
        for (;;) {
            const ssize_t got = ::read(0, block.data(), block.size());
            const double at = Now();
            if (got <= 0) {
                return;
            }
            carry.insert(carry.end(), block.begin(), block.begin() + got);
            const size_t frames = carry.size() / 4;
            const std::lock_guard lock(mutex);
            for (size_t f = 0; f < frames; ++f) {
                const auto left =
                    static_cast<std::int16_t>(static_cast<unsigned char>(carry[f * 4]) |
                                              (static_cast<unsigned char>(carry[f * 4 + 1]) << 8));
                samples.push_back(static_cast<float>(left) / 32768.0F);
            }
            carry.erase(carry.begin(), carry.begin() + static_cast<long>(frames * 4));
            arrivals.emplace_back(at, samples.size());
        }
    }

    // When sample index was heard: the earliest the blocks received just after it allow.
    std::optional<double> TimeOf(size_t index) {
        std::optional<double> best;
        for (const auto& [at, count] : arrivals) {
            if (count < index) {
                continue;
            }
            const double estimate = at - static_cast<double>(count - index) / Rate;
            best = best ? std::min(*best, estimate) : estimate;
            if (count - index > Rate / 10) {
                break;
            }
        }
        return best;
    }

    // The sample heard at a moment, by the same blocks.
    std::optional<size_t> IndexOf(double moment) {
        std::optional<double> best;
        for (const auto& [at, count] : arrivals) {
            if (at < moment) {
                continue;
            }
            const double estimate = static_cast<double>(count) - (at - moment) * Rate;
            best = best ? std::max(*best, estimate) : estimate;
            if (at - moment > 0.1) {
                break;
            }
        }
        if (!best) {
            return std::nullopt;
        }
        return static_cast<size_t>(std::max(*best, 0.0));
    }

    // The first sample from index on where the probe tone sounds, within limit samples.
    std::optional<size_t> FindProbe(size_t from, size_t limit) {
        std::vector<double> probe(MatchFrames);
        double probeNorm = 0;
        for (int i = 0; i < MatchFrames; ++i) {
            probe[i] = std::sin(2 * std::numbers::pi * ProbeHz * i / Rate);
            probeNorm += probe[i] * probe[i];
        }
        const size_t end = std::min(samples.size(), from + limit);
        for (size_t i = from; i + MatchFrames <= end; ++i) {
            double dot = 0;
            double energy = 0;
            for (int k = 0; k < MatchFrames; ++k) {
                dot += samples[i + k] * probe[k];
                energy += samples[i + k] * samples[i + k];
            }
            if (energy > 1e-6 && dot / std::sqrt(energy * probeNorm) > 0.8) {
                return i;
            }
        }
        return std::nullopt;
    }
};

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray ProbeWave() {
    QByteArray pcm;
    for (int i = 0; i < ProbeFrames; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(16384 * std::sin(2 * std::numbers::pi * ProbeHz * i / Rate)));
        pcm.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    }
    QByteArray wave("RIFF");
    const auto u32 = [&wave](quint32 v) {
        for (int i = 0; i < 4; ++i) {
            wave.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto u16 = [&wave](quint16 v) {
        wave.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
    };
    u32(36 + static_cast<quint32>(pcm.size()));
    wave.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    wave.append("data");
    u32(static_cast<quint32>(pcm.size()));
    return wave + pcm;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int plays = argc > 1 ? std::atoi(argv[1]) : 24;
    QTemporaryDir dir;
    const QString probePath = dir.filePath(QStringLiteral("probe.w"));
    QFile probeFile(probePath);
    if (!probeFile.open(QIODevice::WriteOnly) || probeFile.write(ProbeWave()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(probePath));
        return 2;
    }
    probeFile.close();
    const std::string probe = probePath.toStdString();
    const std::string victory = std::string(PAIRLUME_BENCH_DATA) + "/Svic.w";

    auto* recording = new Recording; // left to the reader thread, which outlives main's scope
    std::thread([recording] { recording->Read(); }).detach();

    pairlume::StreamSoundOutput output;
    pairlume::SoundPlayer player(output);

    // The sink re-times itself to the recorder when it starts: play until the probe comes back.
    bool settled = false;
    for (int attempt = 0; attempt < 40 && !settled; ++attempt) {
        const double at = Now();
        player.PlayWave(probe);
        Wait(500);
        const std::lock_guard lock(recording->mutex);
        const auto from = recording->IndexOf(at);
        settled = from && recording->FindProbe(*from, Rate / 2).has_value();
    }
    if (!settled) {
        std::fprintf(stderr, "the probe never reached the recording\n");
        return 2;
    }

    std::vector<double> called(static_cast<size_t>(plays));
    for (int k = 0; k < plays; ++k) {
        if (k % 2) {
            player.PlayWave(victory);
            Wait(300);
        } else {
            Wait(600);
        }
        called[static_cast<size_t>(k)] = Now();
        player.PlayWave(probe);
        Wait(400);
    }
    Wait(300);

    std::vector<double> fromSilence;
    std::vector<double> cuttingOff;
    {
        const std::lock_guard lock(recording->mutex);
        for (int k = 0; k < plays; ++k) {
            const double at = called[static_cast<size_t>(k)];
            const auto from = recording->IndexOf(at);
            const auto onset =
                from ? recording->FindProbe(*from > Rate / 20 ? *from - Rate / 20 : 0, Rate / 2)
                     : std::nullopt;
            const auto heard = onset ? recording->TimeOf(*onset) : std::nullopt;
            if (!heard) {
                // Where the probe is, if anywhere near: a recording that lost a moment of the
                // monitor's output (an overrun under load) shows as a probe far off.
                const auto near =
                    from ? recording->FindProbe(*from > Rate ? *from - Rate : 0, 2 * Rate)
                         : std::nullopt;
                std::printf("play %d: not heard within 0.5 s (probe %s)\n", k + 1,
                            near ? qPrintable(QStringLiteral("%1 ms from the call's sample")
                                                  .arg((static_cast<double>(*near) -
                                                        static_cast<double>(*from)) *
                                                       1000.0 / Rate))
                                 : "not found within 1 s");
                continue;
            }
            (k % 2 ? cuttingOff : fromSilence).push_back((*heard - at) * 1000);
        }
    }
    std::vector<double> all = fromSilence;
    all.insert(all.end(), cuttingOff.begin(), cuttingOff.end());
    const auto line = [](const char* what, const std::vector<double>& v) {
        if (v.empty()) {
            std::printf("%-34s no play heard\n", what);
            return;
        }
        std::printf("%-34s %3zu plays  median %6.1f ms  worst %6.1f ms  best %6.1f ms\n", what,
                    v.size(), Median(v), *std::max_element(v.begin(), v.end()),
                    *std::min_element(v.begin(), v.end()));
    };
    line("onset, from silence", fromSilence);
    line("onset, cutting off a playing sound", cuttingOff);
    line("onset, all", all);
    const bool pass = !all.empty() && static_cast<int>(all.size()) == plays && Median(all) <= 30 &&
                      *std::max_element(all.begin(), all.end()) <= 60;
    std::printf("target: median <= 30 ms, worst <= 60 ms, every play heard: %s\n",
                pass ? "PASS" : "MISS");
    std::fflush(stdout);
    std::_Exit(0);
}
