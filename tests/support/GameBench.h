// A game wired to the recording fakes, with sounds and reseeds written into the window's log so
// that one list shows the order of everything the rules do.
#pragma once

#include "GameFakes.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pairlume::testing {

inline std::string BackPath() {
    return TestFolder + "/CardBack.b";
}
inline std::string FacePath(int face) {
    return TestFolder + "/Card" + std::to_string(face) + ".b";
}
inline std::string FaceSoundPath(int face) {
    return TestFolder + "/Snd" + std::to_string(face) + ".w";
}

// Plays into the window's log as "PlayWave(<path>)" and keeps its own list too.
class LoggingWavePlayer final : public WavePlayer {
public:
    explicit LoggingWavePlayer(std::vector<std::string>& log) : log_(log) {}
    std::vector<std::string> played;
    void PlayWave(const std::string& path) override {
        played.push_back(path);
        log_.push_back("PlayWave(" + path + ")");
    }

private:
    std::vector<std::string>& log_;
};

// Hands out the scripted draws, counts them and logs every reseed as "SeedFromClock()".
class LoggingRandom final : public RandomSource {
public:
    LoggingRandom(ScriptedRandom& inner, std::vector<std::string>& log)
        : inner_(inner), log_(log) {}
    int draws = 0;
    void SeedFromClock() override {
        inner_.SeedFromClock();
        log_.push_back("SeedFromClock()");
    }
    double NextUniform() override {
        ++draws;
        return inner_.NextUniform();
    }

private:
    ScriptedRandom& inner_;
    std::vector<std::string>& log_;
};

// Every field of a record, for comparing two records in one expectation.
inline auto Fields(const GameRecord& r) {
    return std::tie(r.playerName, r.cardFace, r.faceCount, r.firstFace, r.secondFace, r.currentCard,
                    r.previousCard, r.pickState, r.pairsFound, r.moves, r.slips, r.started, r.seen,
                    r.elapsedSeconds, r.flashCount, r.dancePosition, r.danceLaps);
}

// The record right after a new game dealt `faces` to a player called `name`.
inline GameRecord FreshRecord(const std::string& name, const std::array<int, CardCount>& faces) {
    GameRecord r;
    r.playerName = name;
    for (std::size_t card = 0; card < faces.size(); ++card) {
        r.cardFace[card] = FacePath(faces[card]);
    }
    for (int face = 1; face <= FaceCount; ++face) {
        r.faceCount[static_cast<std::size_t>(face)] = CardsPerFace;
    }
    return r;
}

// Everything a new game does, as logged, when its draws deal each card its face at first try.
inline std::vector<std::string> NewGameLog(const std::string& greeting,
                                           const std::array<int, CardCount>& faces) {
    std::vector<std::string> log = {
        "PlayWave(/app/Sstart.w)",
        "SeedFromClock()",
        "SetBoardColor(blue)",
        "SetStatusColor(0, yellow)",
        "SetStatusColor(1, yellow)",
        "SetWindowCaption(\"Welcome to Pairlume!\")",
        "SetStatusText(0, \"" + greeting + "\")",
        "SetStatusText(1, \"\")",
        "SetTimerEnabled(Timer1, off)",
        "SetTimerEnabled(elapsedTimer, off)",
        "SetTimerEnabled(VicDanceTimer, off)",
        "SetTimerEnabled(turndownTimer, off)",
    };
    for (int card = 0; card < CardCount; ++card) {
        log.push_back("SetCardEnabled(" + std::to_string(card) + ", on)");
    }
    for (std::size_t card = 0; card < faces.size(); ++card) {
        log.push_back("SetCardDisabledPicture(" + std::to_string(card) + ", " +
                      FacePath(faces[card]) + ")");
        log.push_back("SetCardPicture(" + std::to_string(card) + ", " + BackPath() + ")");
    }
    return log;
}

// Names a case of a table test after its `label` member.
template <class Case> std::string CaseLabel(const ::testing::TestParamInfo<Case>& testCase) {
    return testCase.param.label;
}

struct GameBench {
    RecordingWindow window;
    FakeNameSetting names;
    ScriptedRandom random;
    LoggingWavePlayer sound{window.log};
    LoggingRandom loggedRandom{random, window.log};
    RecordingResults results{window};
    Game game{window, sound, names, loggedRandom, TestFolder, English(), results};

    // Queues the draws of the next deal.
    void QueueDeal(const std::array<int, CardCount>& faces) {
        for (double draw : ScriptedRandom::DealOf(faces)) {
            random.script.push_back(draw);
        }
    }

    // Starts a game with the given deal and forgets what that took.
    void StartWith(const std::array<int, CardCount>& faces) {
        QueueDeal(faces);
        game.NewGame();
        TakeLog();
        sound.played.clear();
    }

    // The operations logged since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(window.log, {}); }

    // The other card of the same face as `card`.
    std::int16_t PartnerOf(std::int16_t card) const {
        const auto& faces = game.record().cardFace;
        for (std::int16_t other = 0; other < CardCount; ++other) {
            if (other != card &&
                faces[static_cast<std::size_t>(other)] == faces[static_cast<std::size_t>(card)]) {
                return other;
            }
        }
        return NoCard;
    }
};

} // namespace pairlume::testing
