// Stand-ins for the world around the rules: a window that records every operation, a scripted
// random source, a stored name and a sound player that remember what they were asked.
#pragma once

#include "game/Game.h"
#include "game/Ports.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace pairlume::testing {

inline const std::string TestFolder = "/app";

inline std::string TimerName(GameTimer timer) {
    switch (timer) {
    case GameTimer::Timer1:
        return "Timer1";
    case GameTimer::turndownTimer:
        return "turndownTimer";
    case GameTimer::elapsedTimer:
        return "elapsedTimer";
    case GameTimer::VicDanceTimer:
        return "VicDanceTimer";
    }
    return "?";
}

inline std::string ColorName(Color c) {
    if (c == Blue) {
        return "blue";
    }
    if (c == Yellow) {
        return "yellow";
    }
    if (c == DarkOlive) {
        return "olive";
    }
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

// Keeps the window's visible state and a log of every operation, one readable line each.
class RecordingWindow final : public WindowOperations {
public:
    struct Card {
        std::string picture;
        std::string disabledPicture;
        bool enabled = false;
        // What the player sees: the enabled picture, or the disabled one when disabled.
        const std::string& shown() const { return enabled ? picture : disabledPicture; }
    };

    std::array<Card, CardCount> cards{};
    std::array<std::string, 2> statusText{};
    std::array<Color, 2> statusColor{};
    Color boardColor{};
    std::string caption = "Form1";
    std::map<GameTimer, bool> timerOn{{GameTimer::Timer1, false},
                                      {GameTimer::turndownTimer, false},
                                      {GameTimer::elapsedTimer, false},
                                      {GameTimer::VicDanceTimer, false}};
    std::vector<std::string> log;

    void SetCardPicture(std::int16_t card, const std::string& path) override {
        cards.at(static_cast<size_t>(card)).picture = path;
        log.push_back("SetCardPicture(" + std::to_string(card) + ", " + path + ")");
    }
    void SetCardDisabledPicture(std::int16_t card, const std::string& path) override {
        cards.at(static_cast<size_t>(card)).disabledPicture = path;
        log.push_back("SetCardDisabledPicture(" + std::to_string(card) + ", " + path + ")");
    }
    void SetCardEnabled(std::int16_t card, bool enabled) override {
        cards.at(static_cast<size_t>(card)).enabled = enabled;
        log.push_back("SetCardEnabled(" + std::to_string(card) + ", " + (enabled ? "on" : "off") +
                      ")");
    }
    void SetStatusText(std::int16_t line, const std::string& text) override {
        statusText.at(static_cast<size_t>(line)) = text;
        log.push_back("SetStatusText(" + std::to_string(line) + ", \"" + text + "\")");
    }
    void SetStatusColor(std::int16_t line, Color color) override {
        statusColor.at(static_cast<size_t>(line)) = color;
        log.push_back("SetStatusColor(" + std::to_string(line) + ", " + ColorName(color) + ")");
    }
    void SetBoardColor(Color color) override {
        boardColor = color;
        log.push_back("SetBoardColor(" + ColorName(color) + ")");
    }
    Color GetBoardColor() const override { return boardColor; }
    void SetWindowCaption(const std::string& text) override {
        caption = text;
        log.push_back("SetWindowCaption(\"" + text + "\")");
    }
    void SetTimerEnabled(GameTimer timer, bool enabled) override {
        timerOn[timer] = enabled;
        log.push_back("SetTimerEnabled(" + TimerName(timer) + ", " + (enabled ? "on" : "off") +
                      ")");
    }
};

// Plays back a script of uniform numbers; past its end it cycles through the six faces, so
// that any further deal still completes.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<double> script;
    int seeds = 0;
    int unscripted = 0;

    void SeedFromClock() override { ++seeds; }
    double NextUniform() override {
        if (!script.empty()) {
            const double next = script.front();
            script.pop_front();
            return next;
        }
        return ((unscripted++ % FaceCount) + 0.5) / FaceCount;
    }

    // The draws that deal faces[0] to card 0, faces[1] to card 1, ... (faces numbered 1..6).
    static std::deque<double> DealOf(const std::array<int, CardCount>& faces) {
        std::deque<double> draws;
        for (int face : faces) {
            draws.push_back((face - 1 + 0.5) / FaceCount);
        }
        return draws;
    }
};

class FakeNameSetting final : public PlayerNameSetting {
public:
    bool stored = false;
    std::string value;
    std::string ReadPlayerName() const override {
        return stored ? value : std::string(DefaultPlayerName);
    }
    NameWriteOutcome WritePlayerName(const std::string& name) override {
        stored = true;
        value = name;
        return {};
    }
};

class RecordingWavePlayer final : public WavePlayer {
public:
    std::vector<std::string> played;
    void PlayWave(const std::string& path) override { played.push_back(path); }
};

// Hears of each game's start and win, and notes the message line the window showed at the win.
class RecordingResults final : public GameResults {
public:
    explicit RecordingResults(const RecordingWindow& window) : window_(window) {}
    int starts = 0;
    std::vector<WonGame> wins;
    std::string messageAtWin;
    void GameStarted() override { ++starts; }
    void GameWon(const WonGame& game) override {
        wins.push_back(game);
        messageAtWin = window_.statusText[0];
    }

private:
    const RecordingWindow& window_;
};

} // namespace pairlume::testing
