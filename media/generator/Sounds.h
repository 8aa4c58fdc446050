// The game's sound clips: how each one is composed, how it is rendered to samples and how the
// samples are stored as a WAVE file. Plain C++, so the synthesis can be checked without Qt.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pairlume::mediagen {

inline constexpr int SampleRate = 44100;
// Every clip ends in this much digital silence: the player drops the last part of a clip, and
// that part must hold nothing audible.
inline constexpr double TrailingSilenceSeconds = 0.2;
inline constexpr double PeakDbfs = -3.0;

enum class Voice {
    Pure,  // a lone sine, for glides that must stay clean
    Bell,  // bright, slightly inharmonic upper partials
    Mallet // odd harmonics, like a soft triangle wave struck on wood
};

struct Note {
    double start = 0.0;  // seconds from the start of the clip
    double length = 0.0; // seconds until the note has faded out completely
    double freq = 440.0; // Hz
    double gain = 1.0;
    double decay = 5.0; // exponential decay rate of the fundamental, per second
    Voice voice = Voice::Bell;
    double glideTo = 0.0; // Hz reached after glideSeconds; 0 keeps the pitch steady
    double glideSeconds = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
};

struct Clip {
    double audibleSeconds = 0.0;
    std::vector<Note> notes;
};

struct NamedClip {
    std::string fileName; // relative to the data folder, with its leading '/'
    Clip clip;
};

// Every clip the game plays, under the file name the game looks for.
std::vector<NamedClip> gameClips();

// Mono samples at SampleRate: the notes mixed, faded in and out, scaled to PeakDbfs and
// followed by TrailingSilenceSeconds of zeros.
std::vector<std::int16_t> renderClip(const Clip& clip);

// A complete RIFF WAVE file: 16-bit PCM, mono, SampleRate.
std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples);

} // namespace pairlume::mediagen
