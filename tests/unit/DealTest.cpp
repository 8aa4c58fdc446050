// Starting a game: the greeting, the order of the window operations and the deal of the faces.
#include "GameBench.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace pairlume::testing {
namespace {

// Faces of cards 0 to 11 in order. Face 3 lies on cards 0 and 9, face 1 on 1 and 3, face 4 on 2
// and 11; the card numbers in the new-game cases below depend on this layout.
const std::array<int, CardCount> MixedDeal = {3, 1, 4, 1, 5, 6, 2, 6, 5, 3, 2, 4};
// Differs from MixedDeal on every card, so that a face left over from the old board cannot pass
// for one of the new.
const std::array<int, CardCount> OtherDeal = {2, 5, 6, 2, 1, 3, 4, 4, 6, 1, 3, 5};

// Every card is dealt, enabled, face down and carries its own face as disabled picture; each
// face lies on exactly two cards.
void ExpectDealtBoard(const GameBench& bench) {
    const GameRecord& r = bench.game.record();
    std::array<int, FaceCount + 1> cardsOfFace{};
    for (std::size_t card = 0; card < CardCount; ++card) {
        const std::int16_t face = FaceOfPicturePath(r.cardFace[card]);
        // The range is asserted, not just expected, because the face is the index into the count
        // below. A failure returns from this helper only, not from the test that called it.
        ASSERT_GE(face, 1) << "card " << card << " has face " << r.cardFace[card];
        ASSERT_LE(face, FaceCount) << "card " << card << " has face " << r.cardFace[card];
        EXPECT_EQ(r.cardFace[card], FacePath(face));
        ++cardsOfFace[static_cast<std::size_t>(face)];
        const RecordingWindow::Card& shown = bench.window.cards[card];
        EXPECT_TRUE(shown.enabled) << "card " << card;
        EXPECT_EQ(shown.picture, BackPath()) << "card " << card;
        // A card of a found pair is disabled, and it is this picture that then keeps its face on
        // show.
        EXPECT_EQ(shown.disabledPicture, r.cardFace[card]) << "card " << card;
    }
    for (std::size_t face = 1; face <= FaceCount; ++face) {
        EXPECT_EQ(cardsOfFace[face], CardsPerFace) << "face " << face;
        EXPECT_EQ(r.faceCount[face], CardsPerFace) << "face " << face;
    }
    EXPECT_EQ(r.faceCount[0], 0);
}

// --- The greeting --------------------------------------------------------------------------------

struct GreetingCase {
    const char* label;
    // When false, no name has been stored and the game falls back on Tav; a stored empty name is
    // kept as it is and greeted as "Hello, .".
    bool stored;
    std::string storedName;
    std::string playerName;
    std::string greeting;
};

class NewGameGreetingTest : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(NewGameGreetingTest, StartsTheSoundGreetsAndDealsInOrder) {
    const GreetingCase& c = GetParam();
    GameBench bench;
    bench.names.stored = c.stored;
    bench.names.value = c.storedName;
    bench.QueueDeal(MixedDeal);

    bench.game.NewGame();

    EXPECT_EQ(bench.TakeLog(), NewGameLog(c.greeting, MixedDeal));
    EXPECT_EQ(bench.sound.played, std::vector<std::string>{"/app/Sstart.w"});
    EXPECT_EQ(bench.random.seeds, 1);
    EXPECT_EQ(bench.window.caption, "Welcome to Pairlume!");
    EXPECT_EQ(bench.window.statusText[0], c.greeting);
    EXPECT_EQ(bench.window.statusText[1], "");
    EXPECT_EQ(Fields(bench.game.record()), Fields(FreshRecord(c.playerName, MixedDeal)));
    for (const auto& [timer, on] : bench.window.timerOn) {
        EXPECT_FALSE(on) << TimerName(timer);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NewGameGreetingTest,
                         ::testing::Values(GreetingCase{"NoStoredName", false, "", "Tav",
                                                        "Hello, Tav.  Try to find matching cards."},
                                           GreetingCase{
                                               "StoredName", true, "Mira Quell", "Mira Quell",
                                               "Hello, Mira Quell.  Try to find matching cards."},
                                           GreetingCase{"StoredEmptyName", true, "", "",
                                                        "Hello, .  Try to find matching cards."}),
                         CaseLabel<GreetingCase>);

// --- The deal ------------------------------------------------------------------------------------

const double BelowOne = std::nextafter(1.0, 0.0);

// The middle of a face's sixth of [0, 1), away from the edges where rounding could tip it into a
// neighbour: face 1 gives 0.5/6, about 0.083, and face 6 gives 5.5/6, about 0.917.
double DrawOf(int face) {
    return (face - 1 + 0.5) / FaceCount;
}

// Before each card after the first, `run` draws of every face already dealt twice.
std::deque<double> WithRunsOfFullFaces(const std::array<int, CardCount>& faces, int run) {
    std::deque<double> draws;
    std::array<int, FaceCount + 1> dealt{};
    for (int face : faces) {
        for (int full = 1; full <= FaceCount; ++full) {
            if (dealt[static_cast<std::size_t>(full)] == CardsPerFace) {
                // Each of these draws names a face with no cards left, so the dealer has to draw
                // again. For OtherDeal and a run of 1, face 2 is full from the fifth card on and
                // five faces are full before the last card: 18 redraws in all, 30 draws with the
                // twelve that deal.
                for (int i = 0; i < run; ++i) {
                    draws.push_back(DrawOf(full));
                }
            }
        }
        draws.push_back(DrawOf(face));
        ++dealt[static_cast<std::size_t>(face)];
    }
    return draws;
}

struct DealCase {
    const char* label;
    std::deque<double> script;
    std::array<int, CardCount> faces; // the faces the script must deal
};

class DealScriptTest : public ::testing::TestWithParam<DealCase> {};

TEST_P(DealScriptTest, DealsEveryFaceTwiceAndDrawsAgainOnlyForFullFaces) {
    const DealCase& c = GetParam();
    GameBench bench;
    bench.random.script = c.script;
    const int scripted = static_cast<int>(c.script.size());

    bench.game.NewGame();

    ExpectDealtBoard(bench);
    for (std::size_t card = 0; card < CardCount; ++card) {
        EXPECT_EQ(bench.game.record().cardFace[card], FacePath(c.faces[card])) << "card " << card;
    }
    // Equal counts mean that the deal used up the script and asked for nothing beyond it: no
    // redraw was skipped and none was added.
    EXPECT_EQ(bench.loggedRandom.draws, scripted);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DealScriptTest,
    ::testing::Values(
        DealCase{"LowestAndHighestDraws",
                 {0.0, BelowOne, 0.0, BelowOne, DrawOf(2), DrawOf(3), DrawOf(4), DrawOf(5),
                  DrawOf(5), DrawOf(4), DrawOf(3), DrawOf(2)},
                 {1, 6, 1, 6, 2, 3, 4, 5, 5, 4, 3, 2}},
        // Face 1 fills up at once and then comes up a hundred times more in a row.
        DealCase{"LowestDrawRepeatedWhenFaceOneIsFull",
                 [] {
                     std::deque<double> draws(102, 0.0);
                     for (int face : {2, 2, 3, 3, 4, 4, 5, 5}) {
                         draws.push_back(DrawOf(face));
                     }
                     // Face 6 is the only one left here, and the largest draw below 1 still has to
                     // count as face 6. The script holds 102 + 8 + 2 = 112 draws for twelve cards.
                     draws.insert(draws.end(), {BelowOne, BelowOne});
                     return draws;
                 }(),
                 {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
        DealCase{"LongRunsOfEveryFullFace", WithRunsOfFullFaces(MixedDeal, 25), MixedDeal},
        DealCase{"OneRedrawPerFullFace", WithRunsOfFullFaces(OtherDeal, 1), OtherDeal}),
    CaseLabel<DealCase>);

// A fixed script gives a fixed board, card by card.
TEST(DealTest, PinnedScriptGivesPinnedFaces) {
    GameBench bench;
    // The ninth draw and the three before the last name faces already dealt twice.
    bench.random.script = {0.9,  0.1,  0.99, 0.5,  0.35, 0.6,  0.0, 0.2,
                           0.95, 0.75, 0.3,  0.45, 0.55, 0.85, 0.4, 0.7};

    bench.game.NewGame();

    // A draw d names face floor(6d) + 1: 0.9 gives 5.4 and so face 6, 0.5 gives 3.0 and so face 4.
    // The ninth draw, 0.95, names face 6 again, already on cards 0 and 2, so card 8 takes the next
    // one, 0.75, which is face 5.
    const std::array<std::string, CardCount> expected = {
        "/app/Card6.b", "/app/Card1.b", "/app/Card6.b", "/app/Card4.b",
        "/app/Card3.b", "/app/Card4.b", "/app/Card1.b", "/app/Card2.b",
        "/app/Card5.b", "/app/Card2.b", "/app/Card3.b", "/app/Card5.b"};
    EXPECT_EQ(bench.game.record().cardFace, expected);
    EXPECT_EQ(bench.loggedRandom.draws, 16);
    ExpectDealtBoard(bench);
}

// Many deals from a seeded stream: whatever the draws, the board comes out whole.
TEST(DealTest, AnyStreamOfDrawsDealsAWholeBoard) {
    // The fixed seed gives the same 500 deals on every run, so that a deal number in a failure can
    // be reproduced.
    std::mt19937 generator(20240611);
    for (int deal = 0; deal < 500; ++deal) {
        GameBench bench;
        // A deal needs at least twelve draws. Even when a single face is left, one draw in six on
        // average names it, so 400 leave ample room for redraws.
        for (int i = 0; i < 400; ++i) {
            // The generator gives 32-bit whole numbers; scaled by 2 to the power -32 they lie in
            // [0, 1), with 1 - 2^-32 as the largest.
            bench.random.script.push_back(std::ldexp(static_cast<double>(generator()), -32));
        }
        bench.game.NewGame();
        ExpectDealtBoard(bench);
        // ExpectDealtBoard records its failures without ending this test, so the loop stops itself
        // at the first bad board and names the deal.
        if (::testing::Test::HasFailure()) {
            FAIL() << "deal " << deal;
        }
    }
}

// --- A new game over one in progress
// --------------------------------------------------------------

struct DirtyCase {
    const char* label;
    std::function<void(GameBench&)> reach;
};

// Takes the lowest card still enabled and its partner each time, so the pairs found depend only on
// the deal: with MixedDeal they are 0-9, 1-3, 2-11, 4-8, 5-7 and 6-10. No card may lie turned up
// at the call, and `pairs` must not exceed the pairs left, or the search runs past the last card.
void FindPairs(GameBench& bench, int pairs) {
    for (int found = 0; found < pairs; ++found) {
        std::int16_t card = 0;
        while (!bench.window.cards[static_cast<std::size_t>(card)].enabled) {
            ++card;
        }
        bench.game.cmdButton_Click(card);
        bench.game.cmdButton_Click(bench.PartnerOf(card));
    }
}

class DirtyNewGameTest : public ::testing::TestWithParam<DirtyCase> {};

TEST_P(DirtyNewGameTest, ClearsEverythingButTheName) {
    GameBench bench;
    bench.names.stored = true;
    bench.names.value = "Mira";
    bench.StartWith(MixedDeal);
    GetParam().reach(bench);
    bench.QueueDeal(OtherDeal);

    bench.game.NewGame();

    EXPECT_EQ(Fields(bench.game.record()), Fields(FreshRecord("Mira", OtherDeal)));
    for (const auto& [timer, on] : bench.window.timerOn) {
        EXPECT_FALSE(on) << TimerName(timer);
    }
    ExpectDealtBoard(bench);
    // FlashRunning and MidDance leave a yellow board with olive status lines; the new game has to
    // put back yellow text on blue.
    EXPECT_EQ(bench.window.boardColor, Blue);
    EXPECT_EQ(bench.window.statusColor, (std::array<Color, 2>{Yellow, Yellow}));
    EXPECT_EQ(bench.window.statusText,
              (std::array<std::string, 2>{"Hello, Mira.  Try to find matching cards.", ""}));
}

INSTANTIATE_TEST_SUITE_P(
    States, DirtyNewGameTest,
    ::testing::Values(DirtyCase{"MismatchOnShow",
                                [](GameBench& bench) {
                                    FindPairs(bench, 2);
                                    // Puts a reading in the clock line, which the new game has to
                                    // empty.
                                    bench.game.elapsedTimer_Timer();
                                    bench.game.cmdButton_Click(2); // face 4
                                    bench.game.cmdButton_Click(4); // face 5
                                    ASSERT_EQ(bench.game.record().pickState, PickMismatch);
                                    ASSERT_TRUE(bench.window.timerOn[GameTimer::turndownTimer]);
                                    ASSERT_TRUE(bench.window.timerOn[GameTimer::elapsedTimer]);
                                }},
                      DirtyCase{"FlashRunning",
                                [](GameBench& bench) {
                                    FindPairs(bench, 3);
                                    bench.game.Timer1_Timer();
                                    bench.game.cmdButton_Click(4); // one card turned
                                    ASSERT_EQ(bench.window.boardColor, Yellow);
                                    ASSERT_EQ(bench.game.record().flashCount, 1);
                                    ASSERT_TRUE(bench.window.timerOn[GameTimer::Timer1]);
                                }},
                      DirtyCase{"MidDance",
                                [](GameBench& bench) {
                                    FindPairs(bench, 6);
                                    // Seventeen ticks are one lap of twelve and five more, so card
                                    // 5 shows its back. The dance deals a new game by itself at
                                    // the 25th tick, so the count has to stay below that.
                                    for (int tick = 0; tick < 17; ++tick) {
                                        bench.game.VicDanceTimer_Timer();
                                    }
                                    bench.game.Timer1_Timer();
                                    ASSERT_EQ(bench.game.record().danceLaps, 1);
                                    ASSERT_EQ(bench.window.cards[5].shown(), BackPath());
                                    ASSERT_TRUE(bench.window.timerOn[GameTimer::VicDanceTimer]);
                                }}),
    CaseLabel<DirtyCase>);

} // namespace
} // namespace pairlume::testing
