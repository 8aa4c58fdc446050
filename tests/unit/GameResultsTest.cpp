// What the rules report of a game for the records: its start, its moves and its win.
#include "GameBench.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace pairlume::testing {
namespace {

// Face 3 on cards 0 and 11, face 5 on 1 and 10, face 1 on 2 and 9, face 6 on 3 and 8, face 2 on 4
// and 7, face 4 on 5 and 6.
const std::array<int, CardCount> ResultsDeal = {3, 5, 1, 6, 2, 4, 4, 2, 6, 1, 5, 3};

class GameResultsTest : public ::testing::Test {
protected:
    GameResultsTest() {
        bench.names.stored = true;
        bench.names.value = "Mira";
        bench.StartWith(ResultsDeal);
    }
    void Click(int card) { bench.game.cmdButton_Click(static_cast<std::int16_t>(card)); }
    void FindPair(int card) {
        Click(card);
        Click(bench.PartnerOf(static_cast<std::int16_t>(card)));
    }
    void Mismatch() {
        Click(0);
        Click(1);
        bench.game.turndownTimer_Timer();
    }
    const RecordingResults& results() const { return bench.results; }

    GameBench bench;
};

TEST_F(GameResultsTest, StartsOnceAtTheFirstCardAndWinsOnceWithTheMoves) {
    EXPECT_EQ(results().starts, 0);
    Click(4);
    EXPECT_EQ(results().starts, 1);
    // Turning the same card back is no move, and the clock's restarts at later turns are no start.
    Click(4);
    Mismatch();
    Mismatch();
    for (int card : {0, 1, 2, 3, 4}) {
        FindPair(card);
    }
    EXPECT_EQ(results().starts, 1);
    EXPECT_EQ(bench.game.record().moves, 7);
    EXPECT_TRUE(results().wins.empty());

    FindPair(5);

    ASSERT_EQ(results().wins.size(), 1U);
    EXPECT_EQ(results().wins[0].playerName, "Mira");
    EXPECT_EQ(results().wins[0].moves, 8);
    EXPECT_EQ(results().messageAtWin, "Great job, Mira  Have a nice day.");

    // The dance and the deal after it report nothing more until the next first card.
    for (int tick = 0; tick < 2 * CardCount + 1; ++tick) {
        bench.game.VicDanceTimer_Timer();
    }
    EXPECT_EQ(results().starts, 1);
    EXPECT_EQ(results().wins.size(), 1U);
    Click(0);
    EXPECT_EQ(results().starts, 2);
    EXPECT_EQ(bench.game.record().moves, 0);
}

TEST_F(GameResultsTest, PerfectGameIsSixMoves) {
    for (int card : {0, 1, 2, 3, 4, 5}) {
        FindPair(card);
    }
    ASSERT_EQ(results().wins.size(), 1U);
    EXPECT_EQ(results().wins[0].moves, 6);
}

TEST_F(GameResultsTest, GameLeftForANewOneReportsNoWinAndTheNextStartsAfresh) {
    Mismatch();
    for (int card : {0, 1, 2, 3, 4}) {
        FindPair(card);
    }
    bench.names.value = "Oda";
    bench.QueueDeal(ResultsDeal);
    bench.game.NewGame();
    EXPECT_EQ(results().starts, 1);
    EXPECT_EQ(bench.game.record().moves, 0);

    for (int card : {0, 1, 2, 3, 4, 5}) {
        FindPair(card);
    }
    EXPECT_EQ(results().starts, 2);
    ASSERT_EQ(results().wins.size(), 1U);
    EXPECT_EQ(results().wins[0].playerName, "Oda");
    EXPECT_EQ(results().wins[0].moves, 6);
}

} // namespace
} // namespace pairlume::testing
