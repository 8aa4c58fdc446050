// What the rules report of a game for the records: its start, its moves and its win.
#include "GameBench.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

// A turn is two clicks; a mismatch is turned back by its timer before the next turn. The same card
// twice turns it back. The game is then finished pair by pair, which adds no mismatch.
struct SlipCase {
    const char* what;
    std::vector<std::pair<int, int>> turns;
    int moves;
    int slips;
};

void PrintTo(const SlipCase& play, std::ostream* out) {
    *out << play.what;
}

class SlipTest : public GameResultsTest, public ::testing::WithParamInterface<SlipCase> {};

TEST_P(SlipTest, CountsOnlyMismatchesMemoryCouldHaveAvoided) {
    const SlipCase& play = GetParam();
    for (const auto& [first, second] : play.turns) {
        Click(first);
        Click(second);
        if (bench.game.record().pickState == PickMismatch) {
            bench.game.turndownTimer_Timer();
        }
    }
    for (int card : {0, 1, 2, 3, 4, 5}) {
        if (bench.window.cards.at(static_cast<std::size_t>(card)).enabled) {
            FindPair(card);
        }
    }
    ASSERT_EQ(results().wins.size(), 1U) << play.what;
    EXPECT_EQ(results().wins[0].moves, play.moves) << play.what;
    EXPECT_EQ(results().wins[0].slips, play.slips) << play.what;
    EXPECT_EQ(bench.game.record().slips, play.slips) << play.what;
}

// Pairs of ResultsDeal: 0-11, 1-10, 2-9, 3-8, 4-7, 5-6.
INSTANTIATE_TEST_SUITE_P(
    ScriptedDeals, SlipTest,
    ::testing::Values(
        // Three unlucky first looks, then every partner taken from memory.
        SlipCase{"perfect memory",
                 {{0, 1}, {2, 3}, {4, 5}, {6, 5}, {7, 4}, {8, 3}, {9, 2}, {10, 1}, {11, 0}},
                 9,
                 0},
        // Card 1 was seen; card 10, its partner, is turned and matched with a new card instead.
        SlipCase{"forgets where a card was", {{0, 1}, {10, 2}}, 8, 1},
        // Card 0 was seen and is not the partner of the new card 2: turning it teaches nothing.
        SlipCase{"turns a known card second", {{0, 1}, {2, 0}}, 8, 1},
        // A known card turned first, with a card never seen: its partner is still unknown.
        SlipCase{"a known card first, then a new one", {{0, 1}, {0, 2}}, 8, 0},
        SlipCase{"a pair found by luck, then an unlucky guess", {{0, 11}, {1, 2}}, 7, 0},
        // Turned and turned back: no move, but the card has been seen.
        SlipCase{"the same card turned back", {{0, 0}}, 6, 0},
        SlipCase{"a card seen by turning it back, then turned second", {{0, 0}, {1, 0}}, 7, 1},
        SlipCase{"the partner seen by turning it back", {{11, 11}, {0, 1}}, 7, 1}));

} // namespace
} // namespace pairlume::testing
