// The game's fixed values: names of its media files, texts, colours and timer intervals.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pairlume {

inline constexpr std::string_view AppTitle = "Pairlume";
inline constexpr int AppMajor = 1;

inline constexpr std::int16_t CardCount = 12;
inline constexpr std::int16_t FaceCount = 6;
inline constexpr std::int16_t CardsPerFace = 2;
inline constexpr std::int16_t NoCard = -1;

// Media files, relative to the game's data folder. A face's picture and sound names differ only
// in the face digit, which stands just before the extension.
inline constexpr std::string_view CardBackFile = "/CardBack.b";
inline constexpr std::string_view CardFilePrefix = "/Card";
inline constexpr std::string_view CardFileSuffix = ".b";
inline constexpr std::string_view FaceSoundPrefix = "/Snd";
inline constexpr std::string_view SoundFileSuffix = ".w";
inline constexpr std::string_view StartSoundFile = "/Sstart.w";
inline constexpr std::string_view TurnBackSoundFile = "/Sdown.w";
inline constexpr std::string_view VictorySoundFile = "/Svic.w";

// What each face shows, for players who cannot see it (indexed by face number - 1).
inline constexpr std::array<std::string_view, FaceCount> FaceNames = {"Sun",   "Leaf", "Drop",
                                                                      "Heart", "Star", "Moon"};

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Yellow{255, 255, 0};
inline constexpr Color DarkOlive{64, 64, 0};

// Timer intervals in milliseconds.
inline constexpr int Timer1IntervalMs = 300;   // one colour toggle of the flash
inline constexpr int TurndownIntervalMs = 800; // how long a mismatch stays on show
inline constexpr int ElapsedIntervalMs = 1000; // the clock line
inline constexpr int VicDanceIntervalMs = 100; // one step of the victory dance

inline constexpr std::string_view DefaultPlayerName = "Tav";

} // namespace pairlume
