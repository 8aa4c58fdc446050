/*
 * Composes the game's clips as lists of notes, renders them by additive synthesis and packs the
 * samples as WAVE bytes. The clip functions only describe notes; renderClip mixes them as doubles
 * in one buffer, fades its ends, scales it by its loudest sample and appends silence, and
 * encodeWave puts a header before the result. Gains within a clip are therefore relative to one
 * another and may add up to more than 1. Nothing is random or kept between calls, so a clip
 * renders the same way each time.
 */
#include "Sounds.h"

#include "game/Constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace pairlume::mediagen {

namespace {

// These two shape the ends of the whole mix, the attack and release below those of each single
// note. All four prevent the clicks of a sudden start or stop.
constexpr double FadeInSeconds = 0.006;
constexpr double FadeOutSeconds = 0.03;
constexpr double AttackSeconds = 0.004;
constexpr double ReleaseSeconds = 0.04;

// One sine of a voice: ratio multiplies the note's frequency, gain its loudness and decayFactor
// its decay rate.
struct Partial {
    double ratio;
    double gain;
    double decayFactor; // upper partials die away faster, which keeps the tail mellow
};

// The tables are static because the returned span only points at them and must outlive the call.
std::span<const Partial> partialsOf(Voice voice) {
    static constexpr std::array<Partial, 1> pure{{{1.0, 1.0, 1.0}}};
    static constexpr std::array<Partial, 4> bell{
        {{1.0, 1.0, 1.0}, {2.0, 0.32, 1.8}, {3.0, 0.1, 2.6}, {4.16, 0.05, 3.5}}};
    // Odd multiples with gains of one over their square are the strengths found in a triangle
    // wave.
    static constexpr std::array<Partial, 3> mallet{
        {{1.0, 1.0, 1.0}, {3.0, 1.0 / 9.0, 2.0}, {5.0, 1.0 / 25.0, 3.0}}};
    switch (voice) {
    case Voice::Pure:
        return pure;
    case Voice::Bell:
        return bell;
    case Voice::Mallet:
        return mallet;
    }
    // Reached only by a value that is none of the enumerators.
    return pure;
}

// Equal temperament around key 69 at 440 Hz: twelve keys double the frequency, so key 81 gives 880
// Hz.
double midiHz(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

// Adds the note to what the mix already holds, one partial after another. The mix keeps its size,
// so it must have its full length beforehand.
void addNote(std::vector<double>& mix, const Note& note) {
    const std::size_t first = toSamples(note.start);
    // Cuts the note off at the end of the mix. A note that starts beyond it gets a count of 0, and
    // the inner min keeps the unsigned subtraction from wrapping.
    const std::size_t count =
        std::min(toSamples(note.length), mix.size() - std::min(first, mix.size()));
    for (const Partial& partial : partialsOf(note.voice)) {
        // A partial above about 16 kHz would only add hiss, and above Nyquist it would alias.
        if (note.freq * partial.ratio > 16000.0) {
            continue;
        }
        // The phase is summed sample by sample because glide and vibrato change the frequency;
        // computing it from the time and the current frequency alone would make the wave jump.
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            double freq = note.freq;
            // The glide moves by equal ratios in equal times, as pitch is heard: from 650 to 1400
            // Hz in 0.05 seconds it passes about 954 Hz halfway, then holds the target. A note
            // with glideTo set needs glideSeconds above 0, or the first sample divides zero by
            // zero.
            if (note.glideTo > 0.0) {
                const double progress = std::min(t / note.glideSeconds, 1.0);
                freq *= std::pow(note.glideTo / note.freq, progress);
            }
            // The pitch wavers 5.5 times a second; a depth of 0.004 moves a 1000 Hz note between
            // 996 and 1004 Hz.
            freq *= 1.0 + note.vibratoDepth * std::sin(2.0 * std::numbers::pi * 5.5 * t);
            const double attack = std::min(t / AttackSeconds, 1.0);
            const double release = std::clamp((note.length - t) / ReleaseSeconds, 0.0, 1.0);
            // Zero at the note's first instant and again at its length, with the exponential decay
            // between. A bell note with decay 5 loses its second partial at rate 9, as its factor
            // is 1.8.
            const double envelope =
                attack * release * std::exp(-note.decay * partial.decayFactor * t);
            mix[first + i] += note.gain * partial.gain * envelope * std::sin(phase);
            phase += 2.0 * std::numbers::pi * freq * partial.ratio / SampleRate;
            // Dropping whole turns leaves the sine unchanged and keeps the phase small, where a
            // double is most precise.
            phase = std::fmod(phase, 2.0 * std::numbers::pi);
        }
    }
}

// One note of a motif: the key is a MIDI note number.
Note tone(double start, double length, int key, double gain, double decay, Voice voice) {
    return Note{.start = start,
                .length = length,
                .freq = midiHz(key),
                .gain = gain,
                .decay = decay,
                .voice = voice};
}

// The leading number is the audible length in seconds, and a note running past it is cut. In face
// 1 the last notes start at 0.09 and last 0.46, which fills 0.55 exactly.
Clip faceClip(int face) {
    switch (face) {
    case 1: // Sun: a bright bell leaping up a fifth, short then long
        return {0.55,
                {tone(0.0, 0.2, 79, 0.8, 7.0, Voice::Bell),
                 tone(0.09, 0.46, 86, 1.0, 5.0, Voice::Bell),
                 tone(0.09, 0.46, 91, 0.25, 7.0, Voice::Bell)}};
    case 2: // Leaf: three quick woody knocks, up and back
        return {0.45,
                {tone(0.0, 0.2, 81, 1.0, 11.0, Voice::Mallet),
                 tone(0.075, 0.2, 84, 1.0, 11.0, Voice::Mallet),
                 tone(0.15, 0.3, 81, 1.0, 9.0, Voice::Mallet)}};
    case 3: { // Drop: two quick "bloops" that rise in pitch, like water falling into water
        Note first{.start = 0.0,
                   .length = 0.2,
                   .freq = 650.0,
                   .gain = 1.0,
                   .decay = 12.0,
                   .voice = Voice::Pure,
                   .glideTo = 1400.0,
                   .glideSeconds = 0.05};
        // The copy keeps the length, decay, voice and glide time; only start, pitches and gain
        // differ.
        Note second = first;
        second.start = 0.2;
        second.freq = 850.0;
        second.glideTo = 1800.0;
        second.gain = 0.7;
        return {0.45, {first, second}};
    }
    case 4: // Heart: a warm low third, twice, like a heartbeat
        return {0.5,
                {tone(0.0, 0.16, 69, 0.8, 12.0, Voice::Mallet),
                 tone(0.0, 0.16, 73, 0.6, 12.0, Voice::Mallet),
                 tone(0.17, 0.33, 69, 1.0, 8.0, Voice::Mallet),
                 tone(0.17, 0.33, 73, 0.75, 8.0, Voice::Mallet)}};
    case 5: // Star: a fast high twinkle that settles on a soft top note
        return {0.45,
                {tone(0.0, 0.12, 88, 0.7, 14.0, Voice::Bell),
                 tone(0.055, 0.12, 95, 0.7, 14.0, Voice::Bell),
                 tone(0.11, 0.12, 88, 0.7, 14.0, Voice::Bell),
                 tone(0.165, 0.285, 100, 0.6, 8.0, Voice::Bell)}};
    case 6: { // Moon: a slow, soft fall of a fourth with a gentle waver
        Note high = tone(0.0, 0.3, 76, 0.9, 4.0, Voice::Mallet);
        // Starts 0.06 seconds before the high note ends, so the two overlap and leave no gap.
        Note low = tone(0.24, 0.36, 71, 1.0, 3.0, Voice::Mallet);
        high.vibratoDepth = 0.004;
        low.vibratoDepth = 0.006;
        return {0.6, {high, low}};
    }
    default:
        // gameClips asks for every face up to FaceCount, so raising that count without adding a
        // case here ends in this exception.
        throw std::out_of_range("no such face");
    }
}

Clip startClip() {
    // A rising arpeggio over a faint upward sweep.
    Clip clip{0.5,
              {tone(0.0, 0.2, 72, 0.8, 8.0, Voice::Mallet),
               tone(0.08, 0.2, 76, 0.8, 8.0, Voice::Mallet),
               tone(0.16, 0.2, 79, 0.8, 8.0, Voice::Mallet),
               tone(0.24, 0.26, 84, 1.0, 6.0, Voice::Bell)}};
    // Built directly because tone() sets no glide. The sweep climbs two octaves, from about 262 to
    // 1047 Hz, in 0.3 seconds.
    clip.notes.push_back(Note{.start = 0.0,
                              .length = 0.3,
                              .freq = midiHz(60),
                              .gain = 0.25,
                              .decay = 1.0,
                              .voice = Voice::Pure,
                              .glideTo = midiHz(84),
                              .glideSeconds = 0.3});
    return clip;
}

Clip turnBackClip() {
    // A soft falling figure that ends low.
    return {0.4,
            {tone(0.0, 0.14, 76, 0.9, 10.0, Voice::Mallet),
             tone(0.1, 0.14, 72, 0.9, 10.0, Voice::Mallet),
             tone(0.2, 0.2, 67, 1.0, 7.0, Voice::Mallet)}};
}

Clip victoryClip() {
    // Three pick-up notes into a held major chord.
    Clip clip{1.2,
              {tone(0.0, 0.12, 67, 0.7, 6.0, Voice::Bell),
               tone(0.12, 0.12, 72, 0.7, 6.0, Voice::Bell),
               tone(0.24, 0.12, 76, 0.7, 6.0, Voice::Bell)}};
    // The top key is the loudest, so it stands out as the melody. The notes run from 0.38 for 0.82
    // seconds, up to the clip's end at 1.2.
    for (const int key : {72, 76, 79, 84}) {
        Note held = tone(0.38, 0.82, key, key == 84 ? 0.8 : 0.5, 2.2, Voice::Bell);
        held.vibratoDepth = 0.003;
        clip.notes.push_back(held);
    }
    clip.notes.push_back(tone(0.38, 0.82, 60, 0.5, 2.5, Voice::Mallet));
    return clip;
}

// Lowest byte first, as RIFF requires: 0x1234 in two bytes gives 0x34, 0x12. At most 4 bytes may
// be asked for, since a shift by 32 or more is undefined for this type.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

// Byte by byte: GCC 12 at -O2 reports a false overflow for a vector range insert here.
void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

} // namespace

std::vector<NamedClip> gameClips() {
    std::vector<NamedClip> clips;
    for (int face = 1; face <= FaceCount; ++face) {
        clips.push_back(
            {std::string(FaceSoundPrefix) + std::to_string(face) + std::string(SoundFileSuffix),
             faceClip(face)});
    }
    clips.push_back({std::string(StartSoundFile), startClip()});
    clips.push_back({std::string(TurnBackSoundFile), turnBackClip()});
    clips.push_back({std::string(VictorySoundFile), victoryClip()});
    return clips;
}

std::vector<std::int16_t> renderClip(const Clip& clip) {
    std::vector<double> mix(toSamples(clip.audibleSeconds), 0.0);
    for (const Note& note : clip.notes) {
        addNote(mix, note);
    }

    const std::size_t fadeIn = toSamples(FadeInSeconds);
    const std::size_t fadeOut = toSamples(FadeOutSeconds);
    // Both ramps meet the ends at exactly 0. The fade-in takes 265 samples, so sample 53 is scaled
    // by 0.2.
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double in = std::min(static_cast<double>(i) / static_cast<double>(fadeIn), 1.0);
        const double out =
            std::min(static_cast<double>(mix.size() - 1 - i) / static_cast<double>(fadeOut), 1.0);
        mix[i] *= in * out;
    }

    // Measured after the fades, which may have lowered the loudest sample, so that the finished
    // clip really reaches the target level.
    double peak = 0.0;
    for (const double sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    // -3 dB is a factor of about 0.708, so the peak lands near 23197 of 32767. An all-silent mix
    // gets scale 0 instead of a division by zero.
    const double scale = peak > 0.0 ? std::pow(10.0, PeakDbfs / 20.0) * 32767.0 / peak : 0.0;

    std::vector<std::int16_t> samples;
    samples.reserve(mix.size() + toSamples(TrailingSilenceSeconds));
    for (const double sample : mix) {
        samples.push_back(static_cast<std::int16_t>(std::lround(sample * scale)));
    }
    // Added after scaling, 8820 samples at this rate.
    samples.resize(samples.size() + toSamples(TrailingSilenceSeconds), 0);
    return samples;
}

// The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 to open the data
// chunk. Sizes are 32-bit fields, so the samples must stay below 4 GiB.
std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples) {
    constexpr std::uint32_t Channels = 1;
    constexpr std::uint32_t BytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerSample);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: 33075 samples are 66150 bytes, so 66186 is stored and
    // the file has 66194.
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, Channels, 2);
    putLe(out, SampleRate, 4);
    // Bytes per second, then below it bytes per frame and bits per sample: 88200, 2 and 16.
    putLe(out, SampleRate * Channels * BytesPerSample, 4);
    putLe(out, Channels * BytesPerSample, 2);
    putLe(out, 8 * BytesPerSample, 2);
    putTag(out, "data");
    // Two bytes per sample make this size even, so no pad byte has to follow the data.
    putLe(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        putLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

} // namespace pairlume::mediagen
