// What the rules need from the world around them: the window, sound, the stored player name and
// chance. The rules own no clock: timer ticks reach them as method calls.
#pragma once

#include "game/Constants.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pairlume {

enum class GameTimer { Timer1, turndownTimer, elapsedTimer, VicDanceTimer };

// The operations the rules perform on the main window. Each takes effect before it returns.
class WindowOperations {
public:
    virtual ~WindowOperations() = default;
    virtual void SetCardPicture(std::int16_t card, const std::string& path) = 0;
    virtual void SetCardDisabledPicture(std::int16_t card, const std::string& path) = 0;
    virtual void SetCardEnabled(std::int16_t card, bool enabled) = 0;
    virtual void SetStatusText(std::int16_t line, const std::string& text) = 0;
    virtual void SetStatusColor(std::int16_t line, Color color) = 0;
    virtual void SetBoardColor(Color color) = 0;
    virtual Color GetBoardColor() const = 0;
    virtual void SetWindowCaption(const std::string& text) = 0;
    virtual void SetTimerEnabled(GameTimer timer, bool enabled) = 0;
};

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Starts playing the sound file and returns at once; cuts off any sound still playing.
    virtual void PlayWave(const std::string& path) = 0;
};

// What became of a name to be stored: stored, or not, with why in the player's words (what
// could not be written where, and the system's reason).
struct NameWriteOutcome {
    bool stored = true;
    std::string problem;
};

class PlayerNameSetting {
public:
    virtual ~PlayerNameSetting() = default;
    // The stored name, or "Tav" when none is stored. A stored empty name is returned as such.
    virtual std::string ReadPlayerName() const = 0;
    // Stores the name for good, or says why it could not; a name that was not stored is not
    // read back either.
    [[nodiscard]] virtual NameWriteOutcome WritePlayerName(const std::string& name) = 0;
};

// The messages the rules write, in the player's language. Each takes what the message names; the
// player's name is put in as it is, never translated.
class GameTexts {
public:
    virtual ~GameTexts() = default;
    // The main window's caption at every new game.
    virtual std::string WelcomeCaption(std::string_view appTitle) const = 0;
    // The message line at every new game.
    virtual std::string Greeting(const std::string& playerName) const = 0;
    // The message line when the sixth pair is found.
    virtual std::string Congratulation(const std::string& playerName) const = 0;
    // The clock line after each second of a game.
    virtual std::string ElapsedTime(std::int16_t seconds) const = 0;
};

// A won game as the rules know it.
struct WonGame {
    std::string playerName; // as greeted at this deal
    std::int16_t moves = 0; // turns of two different cards (pairs + mismatches); 6 at best
    // Mismatches memory could have avoided: the first card's partner, or the second card, had
    // been face up before the turn. 0 for a perfect memory, whatever the luck of the deal.
    std::int16_t slips = 0;
};

// What became of a game, for whoever keeps records. Both default to doing nothing; a game left
// by New Game or Quit reports nothing after its start.
class GameResults {
public:
    virtual ~GameResults() = default;
    // The first card of a deal was turned: the game's time runs from here.
    virtual void GameStarted() {}
    // The sixth pair was found, and the congratulation is on show.
    virtual void GameWon(const WonGame& /*game*/) {}
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void SeedFromClock() = 0;
    // A uniform number in [0, 1).
    virtual double NextUniform() = 0;
};

} // namespace pairlume
