// The rules of the memory game: dealing, turning cards, the timed effects and the victory dance.
#pragma once

#include "game/EnglishTexts.h"
#include "game/GameRecord.h"
#include "game/Ports.h"

#include <cstdint>
#include <string>

namespace pairlume {

// Results that go nowhere, for a game that keeps no records.
GameResults& NoGameResults();

class Game {
public:
    // appFolder is the folder of the media files; every path the rules build starts with it.
    // texts gives the messages in the player's language, results hears of each game's start and
    // win; both must outlive the game.
    Game(WindowOperations& window, WavePlayer& sound, const PlayerNameSetting& nameSetting,
         RandomSource& random, std::string appFolder, const GameTexts& texts = English(),
         GameResults& results = NoGameResults());

    void NewGame();

    // Event handlers, called by the window one at a time.
    void cmdButton_Click(std::int16_t index);
    void turndownTimer_Timer();
    void Timer1_Timer();
    void elapsedTimer_Timer();
    void VicDanceTimer_Timer();

    const GameRecord& record() const { return record_; }
    const std::string& appFolder() const { return appFolder_; }

private:
    void ResetBoard();
    void DealBoard();
    void DealCard(std::int16_t card);
    void FlashBoard();
    void DanceStep();

    std::string cardBackPath() const;

    WindowOperations& window_;
    WavePlayer& sound_;
    const PlayerNameSetting& nameSetting_;
    RandomSource& random_;
    std::string appFolder_;
    const GameTexts& texts_;
    GameResults& results_;
    GameRecord record_;
};

// The path of a face's picture file, and the face number a picture path names (0 if none).
std::string CardBackPath(const std::string& appFolder);
std::string FacePicturePath(const std::string& appFolder, std::int16_t face);
std::int16_t FaceOfPicturePath(const std::string& path);

} // namespace pairlume
