// Thousands of games of random clicks and timer ticks, checking after every event that the
// record and the board still agree with each other.
#include "GameBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pairlume::testing {
namespace {

// Deals from the test's own seeded stream, so that every run plays the same games.
class StreamRandom final : public RandomSource {
public:
    // The generator is held by reference, not copied, so it must outlive this object, and each
    // deal moves the same stream on that the test picks its events from.
    explicit StreamRandom(std::mt19937& generator) : generator_(generator) {}
    // Left empty because seeding from the clock would make the deals differ from run to run.
    void SeedFromClock() override {}
    // Scales a 32-bit draw by 2^-32 into the range 0 up to but not including 1: 0 gives 0.0, and
    // 4294967295 gives a value just below 1.0.
    double NextUniform() override { return std::ldexp(static_cast<double>(generator_()), -32); }

private:
    std::mt19937& generator_;
};

::testing::AssertionResult Consistent(const GameRecord& r, RecordingWindow& window) {
    const std::string back = BackPath();
    if (r.pickState != PickNone && r.pickState != PickOne && r.pickState != PickMismatch) {
        return ::testing::AssertionFailure() << "pickState " << r.pickState;
    }
    int disabled = 0;
    int backs = 0;
    int faceUp = 0;
    for (std::size_t card = 0; card < CardCount; ++card) {
        const RecordingWindow::Card& shown = window.cards[card];
        disabled += shown.enabled ? 0 : 1;
        backs += shown.shown() == back ? 1 : 0;
        // Disabled cards are left out here, so faceUp counts just the cards that are turned but
        // not yet matched.
        if (shown.enabled && shown.picture != back) {
            ++faceUp;
            if (shown.picture != r.cardFace[card]) {
                return ::testing::AssertionFailure()
                       << "card " << card << " shows " << shown.picture << " but holds "
                       << r.cardFace[card];
            }
        }
    }
    // Each found pair accounts for exactly two disabled cards: with pairsFound 3, six cards must
    // be disabled.
    if (r.pairsFound < 0 || r.pairsFound > FaceCount || disabled != 2 * r.pairsFound) {
        return ::testing::AssertionFailure()
               << "pairsFound " << r.pairsFound << " with " << disabled << " cards disabled";
    }
    const bool won = r.pairsFound == FaceCount;
    // Checked before the early return for won games, since the dance may run only once every pair
    // is found.
    if (window.timerOn[GameTimer::VicDanceTimer]) {
        if (!won) {
            return ::testing::AssertionFailure() << "dancing with " << r.pairsFound << " pairs";
        }
        if (backs > 1) {
            return ::testing::AssertionFailure() << backs << " cards show their back in the dance";
        }
    }
    // The checks below describe a game still in play, so a won game is done here.
    if (won) {
        return ::testing::AssertionSuccess();
    }
    if (r.flashCount < 0 || r.flashCount > 4) {
        return ::testing::AssertionFailure() << "flashCount " << r.flashCount;
    }
    // The last branch can only mean PickMismatch, because any other value was turned away at the
    // top.
    const int turned = r.pickState == PickNone ? 0 : r.pickState == PickOne ? 1 : 2;
    if (faceUp != turned) {
        return ::testing::AssertionFailure()
               << faceUp << " enabled cards face up with pickState " << r.pickState;
    }
    // Holds in both directions: the timer must run during a mismatch and must be off in the other
    // two states.
    if (window.timerOn[GameTimer::turndownTimer] != (r.pickState == PickMismatch)) {
        return ::testing::AssertionFailure()
               << "turndownTimer " << window.timerOn[GameTimer::turndownTimer] << " with pickState "
               << r.pickState;
    }
    return ::testing::AssertionSuccess();
}

TEST(RandomGamesTest, RandomClicksAndTicksKeepTheGameConsistent) {
    std::mt19937 generator(1979);
    RecordingWindow window;
    RecordingWavePlayer sound;
    FakeNameSetting names;
    StreamRandom random(generator);
    Game game(window, sound, names, random, TestFolder);
    const GameTimer timers[] = {GameTimer::Timer1, GameTimer::turndownTimer,
                                GameTimer::elapsedTimer, GameTimer::VicDanceTimer};

    game.NewGame();
    int wins = 0;
    int restarts = 0;
    int events = 0;
    std::vector<std::int16_t> enabled;
    std::vector<GameTimer> running;
    // Counts finished dances and restarts together, not events, so the number of events follows
    // from the play.
    while (wins + restarts < 3000) {
        // Both lists are rebuilt for each event, since the one before may have disabled cards or
        // started and stopped timers.
        enabled.clear();
        running.clear();
        for (std::int16_t card = 0; card < CardCount; ++card) {
            if (window.cards[static_cast<std::size_t>(card)].enabled) {
                enabled.push_back(card);
            }
        }
        for (GameTimer timer : timers) {
            if (window.timerOn[timer]) {
                running.push_back(timer);
            }
        }
        // With both lists empty the click branch below would take a remainder by zero, so the test
        // stops here first.
        ASSERT_FALSE(enabled.empty() && running.empty()) << "stuck after event " << events;

        // Of 1000 values, 0 restarts the game, 1 to 499 click a card and 500 to 999 tick a timer.
        // With no timer running, 1 to 999 all click; with no card enabled, they all tick.
        const auto roll = generator() % 1000;
        std::string event;
        if (roll == 0) {
            game.NewGame();
            ++restarts;
            event = "NewGame";
        } else if (running.empty() || (roll < 500 && !enabled.empty())) {
            const std::int16_t card = enabled[generator() % enabled.size()];
            game.cmdButton_Click(card);
            event = "click " + std::to_string(card);
        } else {
            // At least one timer is running here, as an empty list goes to the click branch.
            const GameTimer timer = running[generator() % running.size()];
            switch (timer) {
            case GameTimer::Timer1:
                game.Timer1_Timer();
                break;
            case GameTimer::turndownTimer:
                game.turndownTimer_Timer();
                break;
            case GameTimer::elapsedTimer:
                game.elapsedTimer_Timer();
                break;
            case GameTimer::VicDanceTimer:
                game.VicDanceTimer_Timer();
                // The handler is called only while its timer is on, so a tick that leaves it off
                // marks the end of one dance.
                wins += window.timerOn[GameTimer::VicDanceTimer] ? 0 : 1;
                break;
            }
            event = TimerName(timer) + " tick";
        }
        ++events;
        window.log.clear();
        sound.played.clear();
        ASSERT_TRUE(Consistent(game.record(), window))
            << "after event " << events << " (" << event << ")";
    }
    // The random player must reach the end of the dance often, or the dance goes unchecked.
    EXPECT_GT(wins, 1000);
    EXPECT_GT(restarts, 0);
}

} // namespace
} // namespace pairlume::testing
