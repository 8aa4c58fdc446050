// Playing a dealt board: turning cards, pairs and mismatches, the flash, the clock and the victory.
#include "GameBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pairlume::testing {
namespace {

using Log = std::vector<std::string>;

// Face 3 on cards 0 and 11, face 5 on 1 and 10, face 1 on 2 and 9, face 6 on 3 and 8, face 2 on 4
// and 7, face 4 on 5 and 6.
const std::array<int, CardCount> PlayDeal = {3, 5, 1, 6, 2, 4, 4, 2, 6, 1, 5, 3};
// Differs from PlayDeal on every card, so a face left over from the first game cannot pass for one
// of the second.
const std::array<int, CardCount> NextDeal = {6, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};

// What one toggle of the flash does to the window, in order: the board first, then both status
// lines in the colour that goes with it, olive on yellow or yellow on blue.
Log FlashLog(bool toYellow) {
    if (toYellow) {
        return {"SetBoardColor(yellow)", "SetStatusColor(0, olive)", "SetStatusColor(1, olive)"};
    }
    return {"SetBoardColor(blue)", "SetStatusColor(0, yellow)", "SetStatusColor(1, yellow)"};
}

// Holds the bench and the helpers without deriving from ::testing::Test. The fixtures below add
// Test or TestWithParam themselves; as TestWithParam already derives from Test, a second Test in
// this base would make its members ambiguous.
class PlayBase {
protected:
    PlayBase() {
        bench.names.stored = true;
        bench.names.value = "Mira";
        bench.StartWith(PlayDeal);
    }

    void Click(int card) { game.cmdButton_Click(static_cast<std::int16_t>(card)); }
    // Needs a board with no card turned up and no mismatch on show: a card already up would be
    // played against the first click, and a mismatch makes the game ignore both clicks.
    void FindPair(int card) {
        Click(card);
        Click(bench.PartnerOf(static_cast<std::int16_t>(card)));
    }
    // Empties the log as it returns it, so each check sees only what happened since the last call;
    // a bare call discards the steps that lead up to a check.
    Log TakeLog() { return bench.TakeLog(); }
    const GameRecord& record() const { return game.record(); }
    bool TimerOn(GameTimer timer) { return bench.window.timerOn[timer]; }
    void ExpectBoardColors(Color board, Color status) const {
        EXPECT_EQ(bench.window.boardColor, board);
        EXPECT_EQ(bench.window.statusColor, (std::array<Color, 2>{status, status}));
    }

    GameBench bench;
    // A reference into bench, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    Game& game = bench.game;
};

class PlayTest : public PlayBase, public ::testing::Test {};

// --- Turning cards -------------------------------------------------------------------------------

TEST_F(PlayTest, MismatchStaysOnShowIgnoringClicksUntilTurnedBack) {
    Click(0);
    EXPECT_EQ(TakeLog(),
              (Log{"SetTimerEnabled(elapsedTimer, on)", "SetCardPicture(0, /app/Card3.b)"}));
    Click(1);
    EXPECT_EQ(TakeLog(),
              (Log{"SetCardPicture(1, /app/Card5.b)", "SetTimerEnabled(turndownTimer, on)"}));
    EXPECT_EQ(record().pickState, PickMismatch);
    EXPECT_EQ(record().firstFace, "/app/Card3.b");
    EXPECT_EQ(record().secondFace, "/app/Card5.b");
    EXPECT_EQ(record().currentCard, 1);
    EXPECT_EQ(record().previousCard, 0);

    // A copy, since record() returns a reference that would change along with the game. The clicks
    // try a fresh card, both cards on show and card 11, the partner of card 0.
    const GameRecord onShow = record();
    for (int card : {2, 0, 1, 11}) {
        Click(card);
    }
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(Fields(record()), Fields(onShow));

    game.turndownTimer_Timer();
    EXPECT_EQ(TakeLog(),
              (Log{"SetCardPicture(1, /app/CardBack.b)", "SetCardPicture(0, /app/CardBack.b)",
                   "PlayWave(/app/Sdown.w)", "SetTimerEnabled(turndownTimer, off)"}));
    // The turn is forgotten: apart from the move, the start and the two cards seen, the record has
    // to equal that of a fresh deal, with no faces, card numbers or pick state left over.
    GameRecord turnedBack = FreshRecord("Mira", PlayDeal);
    turnedBack.moves = 1;
    turnedBack.started = true;
    turnedBack.seen[0] = turnedBack.seen[1] = true;
    EXPECT_EQ(Fields(record()), Fields(turnedBack));
    EXPECT_FALSE(TimerOn(GameTimer::turndownTimer));
    EXPECT_TRUE(TimerOn(GameTimer::elapsedTimer));
    EXPECT_TRUE(bench.window.cards[0].enabled);
    EXPECT_TRUE(bench.window.cards[1].enabled);

    // With no card remembered, the next click starts a turn and the clock again.
    Click(11);
    EXPECT_EQ(TakeLog(),
              (Log{"SetTimerEnabled(elapsedTimer, on)", "SetCardPicture(11, /app/Card3.b)"}));
    EXPECT_EQ(record().pickState, PickOne);
}

TEST_F(PlayTest, SameCardTwiceTurnsItBackSilentlyAndTheClockRunsOn) {
    Click(4);
    TakeLog();
    Click(4);
    EXPECT_EQ(TakeLog(), Log{"SetCardPicture(4, /app/CardBack.b)"});
    EXPECT_EQ(bench.sound.played, Log{});
    EXPECT_EQ(record().pickState, PickNone);
    // Unlike a mismatch turned back, this keeps the card numbers, and turning card 4 again below
    // logs no new start of the clock.
    EXPECT_EQ(record().currentCard, 4);
    EXPECT_EQ(record().previousCard, 4);
    EXPECT_TRUE(TimerOn(GameTimer::elapsedTimer));
    EXPECT_FALSE(TimerOn(GameTimer::turndownTimer));

    // The card can be turned again as the first of a turn and paired.
    Click(4);
    EXPECT_EQ(TakeLog(), Log{"SetCardPicture(4, /app/Card2.b)"});
    Click(7);
    EXPECT_EQ(record().pairsFound, 1);
    EXPECT_FALSE(bench.window.cards[4].enabled);
    EXPECT_FALSE(bench.window.cards[7].enabled);
}

class PairTest : public PlayBase, public ::testing::TestWithParam<int> {};

TEST_P(PairTest, PairIsTakenOffAndPlaysItsOwnFaceSound) {
    const int face = GetParam();
    const auto first = static_cast<std::int16_t>(std::find(PlayDeal.begin(), PlayDeal.end(), face) -
                                                 PlayDeal.begin());
    const std::int16_t second = bench.PartnerOf(first);
    const std::string a = std::to_string(first);
    const std::string b = std::to_string(second);
    Click(first);
    TakeLog();

    Click(second);

    // The second card is shown, then taken off before the first; the flash starts next and the
    // sound comes last. The clock already runs, so it has no entry.
    EXPECT_EQ(TakeLog(),
              (Log{"SetCardPicture(" + b + ", " + FacePath(face) + ")",
                   "SetCardEnabled(" + b + ", off)", "SetCardEnabled(" + a + ", off)",
                   "SetTimerEnabled(Timer1, on)", "PlayWave(" + FaceSoundPath(face) + ")"}));
    // After a pair the pick state and the remembered faces are as in a fresh deal, but currentCard
    // stays on the second card. Only the first card is marked as seen.
    GameRecord expected = FreshRecord("Mira", PlayDeal);
    expected.pairsFound = 1;
    expected.moves = 1;
    expected.started = true;
    expected.currentCard = second;
    expected.seen[static_cast<std::size_t>(first)] = true;
    EXPECT_EQ(Fields(record()), Fields(expected));
    for (std::int16_t card : {first, second}) {
        EXPECT_FALSE(bench.window.cards[static_cast<std::size_t>(card)].enabled);
        EXPECT_EQ(bench.window.cards[static_cast<std::size_t>(card)].shown(), FacePath(face));
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, PairTest, ::testing::Range(1, FaceCount + 1),
                         [](const ::testing::TestParamInfo<int>& face) {
                             return "Face" + std::to_string(face.param);
                         });

// --- The victory ---------------------------------------------------------------------------------

TEST_F(PlayTest, SixthPairWinsThenTheDanceRunsTwoLapsAndANewGameStarts) {
    for (int card : {0, 1, 2, 3, 4}) {
        FindPair(card);
    }
    for (int second = 0; second < 3; ++second) {
        game.elapsedTimer_Timer();
    }
    Click(5);
    TakeLog();

    Click(6);

    // The first five entries are the ones PairTest expects for a pair. The win then stops the
    // clock, shows the message and starts the dance, in that order.
    EXPECT_EQ(TakeLog(), (Log{"SetCardPicture(6, /app/Card4.b)", "SetCardEnabled(6, off)",
                              "SetCardEnabled(5, off)", "SetTimerEnabled(Timer1, on)",
                              "PlayWave(/app/Snd4.w)", "SetTimerEnabled(elapsedTimer, off)",
                              "SetStatusText(0, \"Great job, Mira  Have a nice day.\")",
                              "SetTimerEnabled(VicDanceTimer, on)"}));
    EXPECT_EQ(record().pairsFound, 6);
    // The winning pair does not clear the turn as the earlier ones do: the pick state, both faces
    // and both card numbers stay as the last click left them.
    EXPECT_EQ(record().pickState, PickOne);
    EXPECT_EQ(record().firstFace, "/app/Card4.b");
    EXPECT_EQ(record().secondFace, "/app/Card4.b");
    EXPECT_EQ(record().currentCard, 6);
    EXPECT_EQ(record().previousCard, 5);
    EXPECT_EQ(bench.window.statusText[1], "Elapsed time: 3 seconds.");
    for (std::size_t card = 0; card < CardCount; ++card) {
        EXPECT_FALSE(bench.window.cards[card].enabled) << "card " << card;
    }

    // Each tick gives the next card its back and the one before its face again; each lap ends
    // on card 0 with the victory sound.
    for (int tick = 1; tick <= 24; ++tick) {
        SCOPED_TRACE("dance tick " + std::to_string(tick));
        game.VicDanceTimer_Timer();
        // Tick 1 puts the back on card 1 and tick 11 on card 11; tick 12 wraps round to card 0 and
        // completes the first lap.
        const int back = tick % CardCount;
        const int before = (back + CardCount - 1) % CardCount;
        Log expected;
        if (back == 0) {
            expected.push_back("PlayWave(/app/Svic.w)");
        }
        expected.push_back("SetCardDisabledPicture(" + std::to_string(back) + ", /app/CardBack.b)");
        expected.push_back("SetCardDisabledPicture(" + std::to_string(before) + ", " +
                           FacePath(PlayDeal[static_cast<std::size_t>(before)]) + ")");
        EXPECT_EQ(TakeLog(), expected);
        EXPECT_EQ(record().dancePosition, back);
        EXPECT_EQ(record().danceLaps, tick / CardCount);
        for (std::size_t card = 0; card < CardCount; ++card) {
            // Just one card shows its back after each tick. The cards are all disabled by now, so
            // shown() gives the disabled picture, which is the one the dance changes.
            EXPECT_EQ(bench.window.cards[card].shown(),
                      static_cast<int>(card) == back ? BackPath() : FacePath(PlayDeal[card]))
                << "card " << card;
        }
    }

    // The 25th tick deals by itself, so the faces have to be queued before it. It first stops the
    // dance and then goes through a whole new game, greeting included.
    bench.QueueDeal(NextDeal);
    game.VicDanceTimer_Timer();
    Log expected{"SetTimerEnabled(VicDanceTimer, off)"};
    const Log newGame = NewGameLog("Hello, Mira.  Try to find matching cards.", NextDeal);
    expected.insert(expected.end(), newGame.begin(), newGame.end());
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(Fields(record()), Fields(FreshRecord("Mira", NextDeal)));
    for (std::size_t card = 0; card < CardCount; ++card) {
        EXPECT_TRUE(bench.window.cards[card].enabled) << "card " << card;
        EXPECT_EQ(bench.window.cards[card].shown(), BackPath()) << "card " << card;
    }
}

// --- The flash -----------------------------------------------------------------------------------

// How a flash that has been (re)started goes on: four toggles, each turning board and status
// lines between blue on yellow and yellow on dark olive, then a fifth tick that only stops it.
class FlashTest;
struct FlashCase {
    const char* label;
    void (*setUp)(FlashTest&); // brings the game to the moment the flash's count starts
    Color boardAtStart;        // what the four toggles start from
};

void PrintTo(const FlashCase& c, std::ostream* os) {
    *os << c.label;
}

// The cases' lambdas are not members of the fixture, so the protected helpers they call are made
// public here.
class FlashTest : public PlayBase, public ::testing::TestWithParam<FlashCase> {
public:
    using PlayBase::Click;
    using PlayBase::FindPair;
    using PlayBase::game;
};

TEST_P(FlashTest, FourTogglesFromItsStartThenTheFifthTickStopsIt) {
    GetParam().setUp(*this);
    EXPECT_EQ(record().flashCount, 0);
    ASSERT_TRUE(TimerOn(GameTimer::Timer1));
    ASSERT_EQ(bench.window.boardColor, GetParam().boardAtStart);
    TakeLog();

    // Follows the board's colour, so that one loop serves both starts: from blue the toggles give
    // yellow, blue, yellow, blue; from yellow they give blue, yellow, blue, yellow.
    bool yellow = GetParam().boardAtStart == Yellow;
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE("flash tick " + std::to_string(tick));
        game.Timer1_Timer();
        yellow = !yellow;
        EXPECT_EQ(TakeLog(), FlashLog(yellow));
        ExpectBoardColors(yellow ? Yellow : Blue, yellow ? DarkOlive : Yellow);
        EXPECT_EQ(record().flashCount, tick);
        EXPECT_TRUE(TimerOn(GameTimer::Timer1));
    }
    game.Timer1_Timer();
    EXPECT_EQ(TakeLog(), Log{"SetTimerEnabled(Timer1, off)"});
    EXPECT_EQ(record().flashCount, 0);
    // Left as the fourth toggle made it: blue again only where the flash started from blue.
    ExpectBoardColors(GetParam().boardAtStart,
                      GetParam().boardAtStart == Yellow ? DarkOlive : Yellow);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FlashTest,
    ::testing::Values(FlashCase{"APairFound", [](FlashTest& flash) { flash.FindPair(0); }, Blue},
                      // Seven toggles in all: three, then four more from the new pair.
                      FlashCase{"ANewPairAfterThreeToggles",
                                [](FlashTest& flash) {
                                    // Three toggles take the board from blue to yellow, blue and
                                    // yellow again; the pair on card 1 then sets the count back to
                                    // 0 without touching the colours.
                                    flash.FindPair(0);
                                    for (int tick = 0; tick < 3; ++tick) {
                                        flash.game.Timer1_Timer();
                                    }
                                    flash.FindPair(1);
                                },
                                Yellow},
                      // Five toggles in all: one, then the turn-back starts the count again.
                      FlashCase{"ATurnBackAfterOneToggle",
                                [](FlashTest& flash) {
                                    flash.FindPair(0);
                                    flash.game.Timer1_Timer();
                                    // Cards 1 and 2 carry faces 5 and 1, a mismatch. Once they are
                                    // turned back the count stands at 0, and the flash goes on
                                    // from the yellow left by its one toggle.
                                    flash.Click(1);
                                    flash.Click(2);
                                    flash.game.turndownTimer_Timer();
                                },
                                Yellow}),
    [](const ::testing::TestParamInfo<FlashCase>& p) { return p.param.label; });

TEST_F(PlayTest, AfterTheSixthPairTheFlashNeverStops) {
    for (int card : {0, 1, 2, 3, 4}) {
        FindPair(card);
    }
    // Two toggles bring the board back to blue and the count to 2. The sixth pair, unlike the
    // earlier ones, leaves the count alone.
    game.Timer1_Timer();
    game.Timer1_Timer();
    FindPair(5);
    EXPECT_EQ(record().flashCount, 2);
    TakeLog();

    for (int tick = 1; tick <= 200; ++tick) {
        game.Timer1_Timer();
        ASSERT_EQ(TakeLog(), FlashLog(tick % 2 == 1)) << "flash tick " << tick;
    }
    EXPECT_TRUE(TimerOn(GameTimer::Timer1));
    // The two ticks before the last pair and the 200 after it: the count runs on past the four
    // toggles that end an ordinary flash.
    EXPECT_EQ(record().flashCount, 202);
}

// --- The clock -----------------------------------------------------------------------------------

TEST_F(PlayTest, ClockCountsSecondsAndHoldsAtItsLimit) {
    struct Reading {
        // Ticks since the start of the game, not since the reading before, so the rows have to
        // rise.
        int ticks;
        std::int16_t seconds;
        std::string text;
    };
    // 32767 is the largest std::int16_t. Beyond it each tick still writes the line, but the
    // seconds no longer rise: after 32768 and after 40000 ticks it reads 32767.
    const Reading readings[] = {{1, 1, "Elapsed time: 1 seconds."},
                                {59, 59, "Elapsed time: 59 seconds."},
                                {32766, 32766, "Elapsed time: 32766 seconds."},
                                {32767, 32767, "Elapsed time: 32767 seconds."},
                                {32768, 32767, "Elapsed time: 32767 seconds."},
                                {40000, 32767, "Elapsed time: 32767 seconds."}};
    int ticks = 0;
    for (const Reading& reading : readings) {
        // Stops one tick short, so that the log checked below holds just the line of the last
        // tick. Going from 1 to 59, it runs 57 ticks here and the 59th is the one checked.
        while (ticks < reading.ticks - 1) {
            game.elapsedTimer_Timer();
            ++ticks;
        }
        TakeLog();
        game.elapsedTimer_Timer();
        ++ticks;
        EXPECT_EQ(TakeLog(), Log{"SetStatusText(1, \"" + reading.text + "\")"})
            << "after " << ticks << " ticks";
        EXPECT_EQ(record().elapsedSeconds, reading.seconds) << "after " << ticks << " ticks";
    }
}

} // namespace
} // namespace pairlume::testing
