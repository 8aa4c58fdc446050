// The table of best times: ranking, what a new win means, the player's summary and the limit.
#include "records/BestTimes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pairlume {
namespace {

// Games are won a minute apart from this moment, in the order given.
const QDateTime FirstWin = QDateTime(QDate(2026, 12, 16), QTime(20, 0), Qt::UTC);

WonGameRecord Game(qint64 ms, int moves, const char* player, int minute) {
    return {ms, moves, QString::fromUtf8(player), FirstWin.addSecs(60 * minute)};
}

// Ten games by Ann, at 1 to 10 seconds, won first.
std::vector<WonGameRecord> FullTopTen() {
    std::vector<WonGameRecord> games;
    for (int i = 1; i <= 10; ++i) {
        games.push_back(Game(1000 * i, 9, "Ann", i));
    }
    return games;
}

struct RankCase {
    const char* label;
    std::vector<WonGameRecord> before;
    WonGameRecord won;
    bool personalBest;
    int topTenRank;
    std::optional<qint64> previousBest;
};

void PrintTo(const RankCase& c, std::ostream* os) {
    *os << c.label;
}

class BestTimesRankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(BestTimesRankTest, NewWinSaysWhatItMeant) {
    const RankCase& c = GetParam();
    BestTimes table;
    for (const WonGameRecord& game : c.before) {
        table.Add(game);
    }
    const RecordNews news = table.Add(c.won);
    EXPECT_EQ(news.personalBest, c.personalBest);
    EXPECT_EQ(news.topTenRank, c.topTenRank);
    EXPECT_EQ(news.previousBestMilliseconds, c.previousBest);
    EXPECT_EQ(news.isRecord(), c.personalBest || c.topTenRank > 0);
    // The rank told is where the game stands in the table.
    const QList<WonGameRecord> top = table.TopTen();
    if (c.topTenRank > 0) {
        EXPECT_EQ(top.at(c.topTenRank - 1), c.won);
    } else {
        EXPECT_FALSE(top.contains(c.won));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestTimesRankTest,
    ::testing::Values(
        RankCase{"FirstGameIsABestAndFirst", {}, Game(40000, 12, "Ann", 0), true, 1, std::nullopt},
        RankCase{"EqualTimeFewerMovesGoesFirst",
                 {Game(10000, 9, "Ann", 0)},
                 Game(10000, 8, "Bo", 1),
                 true,
                 1,
                 std::nullopt},
        RankCase{"EqualTimeAndMovesTheEarlierGameStaysFirst",
                 {Game(10000, 9, "Ann", 0)},
                 Game(10000, 9, "Bo", 1),
                 true,
                 2,
                 std::nullopt},
        RankCase{"EqualToOwnBestIsNoNewBest",
                 {Game(10000, 9, "Ann", 0)},
                 Game(10000, 7, "Ann", 1),
                 false,
                 1,
                 10000},
        RankCase{"TenthPlaceEntersTheTopTen", FullTopTen(), Game(9500, 9, "Ann", 20), false, 10,
                 1000},
        RankCase{"EleventhPlaceIsOutButAFirstWinIsAPersonalBest", FullTopTen(),
                 Game(10500, 9, "Bo", 20), true, 0, std::nullopt},
        RankCase{"PersonalBestOutsideTheTopTen",
                 [] {
                     auto games = FullTopTen();
                     games.push_back(Game(30000, 9, "Bo", 11));
                     return games;
                 }(),
                 Game(20000, 9, "Bo", 20), true, 0, 30000},
        RankCase{"SlowerThanOwnBestAndOutsideIsNoRecord", FullTopTen(), Game(12000, 6, "Ann", 20),
                 false, 0, 1000},
        // Names are matched exactly: "ann" is another player.
        RankCase{"NamesDifferingInCaseAreTwoPlayers", FullTopTen(), Game(12000, 9, "ann", 20), true,
                 0, std::nullopt}),
    [](const ::testing::TestParamInfo<RankCase>& c) { return c.param.label; });

TEST(BestTimesTest, TopTenIsRankedAndCut) {
    BestTimes table;
    table.Add(Game(5000, 9, "Ann", 0));
    table.Add(Game(3000, 9, "Bo", 1));
    table.Add(Game(3000, 7, "Cy", 2));
    table.Add(Game(3000, 7, "Di", 3));
    EXPECT_EQ(table.TopTen(),
              (QList<WonGameRecord>{Game(3000, 7, "Cy", 2), Game(3000, 7, "Di", 3),
                                    Game(3000, 9, "Bo", 1), Game(5000, 9, "Ann", 0)}));
    for (int i = 0; i < 20; ++i) {
        table.Add(Game(6000 + i, 9, "Ed", 10 + i));
    }
    EXPECT_EQ(table.TopTen().size(), BestTimes::TopCount);
    EXPECT_EQ(table.TopTen().back(), Game(6005, 9, "Ed", 15));
    EXPECT_EQ(table.games().size(), 24);
}

TEST(BestTimesTest, SummaryIsForTheExactNameWithTheAverageOfItsLastTenWins) {
    BestTimes table;
    EXPECT_EQ(table.SummaryFor(QStringLiteral("Ann")).gamesWon, 0);
    EXPECT_FALSE(table.SummaryFor(QStringLiteral("Ann")).bestMilliseconds);
    EXPECT_FALSE(table.SummaryFor(QStringLiteral("Ann")).averageOfLastTenMilliseconds);

    // Twelve wins of Ann: 1000 (her best, among the two oldest), then 20000, 20001, ...
    table.Add(Game(1000, 9, "Ann", 0));
    table.Add(Game(1000, 9, "ann", 1));
    table.Add(Game(50000, 9, "Ann", 2));
    for (int i = 0; i < 10; ++i) {
        table.Add(Game(20000 + i, 9, "Ann", 3 + i));
    }
    const PlayerSummary ann = table.SummaryFor(QStringLiteral("Ann"));
    EXPECT_EQ(ann.gamesWon, 12);
    EXPECT_EQ(ann.bestMilliseconds, 1000);
    // 20000..20009 average 20004.5, rounded to the nearest millisecond.
    EXPECT_EQ(ann.averageOfLastTenMilliseconds, 20005);
    EXPECT_EQ(table.SummaryFor(QStringLiteral("ann")).gamesWon, 1);
}

TEST(BestTimesTest, ImpossibleGamesAreNotAdded) {
    BestTimes table;
    for (const WonGameRecord& game :
         {Game(-1, 9, "Ann", 0), Game(BestTimes::MaxMilliseconds + 1, 9, "Ann", 0),
          Game(5000, 5, "Ann", 0), WonGameRecord{5000, 9, QStringLiteral("Ann"), QDateTime()}}) {
        EXPECT_FALSE(table.Add(game).isRecord());
    }
    EXPECT_TRUE(table.games().isEmpty());
    // The limits themselves are possible.
    EXPECT_TRUE(table.Add(Game(BestTimes::MaxMilliseconds, 6, "Ann", 0)).isRecord());
    EXPECT_TRUE(table.Add(Game(0, 6, "Ann", 1)).isRecord());
}

TEST(BestTimesTest, BeyondTheLimitTheOldestGamesGoButNeverTheTopTen) {
    BestTimes table;
    // The ten best are the oldest of all, then slower games fill the table to its limit.
    for (int i = 0; i < BestTimes::TopCount; ++i) {
        table.Add(Game(1000 + i, 9, "Ann", i));
    }
    for (int i = BestTimes::TopCount; i < BestTimes::MaxKept; ++i) {
        table.Add(Game(100000 + i, 9, "Bo", i));
    }
    const QList<WonGameRecord> topBefore = table.TopTen();
    ASSERT_EQ(table.games().size(), BestTimes::MaxKept);

    table.Add(Game(200000, 9, "Cy", BestTimes::MaxKept));
    table.Add(Game(200001, 9, "Cy", BestTimes::MaxKept + 1));

    EXPECT_EQ(table.games().size(), BestTimes::MaxKept);
    EXPECT_EQ(table.TopTen(), topBefore);
    // The two oldest ordinary games went: Bo's first game stays as his best. The order of the
    // rest is kept.
    EXPECT_EQ(table.games().at(BestTimes::TopCount), Game(100010, 9, "Bo", 10));
    EXPECT_EQ(table.games().at(BestTimes::TopCount + 1), Game(100013, 9, "Bo", 13));
    EXPECT_EQ(table.games().back(), Game(200001, 9, "Cy", BestTimes::MaxKept + 1));
}

// Beyond the limit the oldest ordinary games go, never a player's own best: three players whose
// only games are among the oldest keep them, and a later, slower win of theirs is no new best.
TEST(BestTimesTest, TheLimitKeepsEveryPlayersBest) {
    BestTimes table;
    for (int i = 0; i < BestTimes::TopCount; ++i) {
        table.Add(Game(1000 + i, 9, "Ann", i));
    }
    const std::vector<WonGameRecord> onlyGames = {
        Game(50000, 9, "Cy", 20), Game(50001, 9, "Di", 21), Game(50002, 9, "Ed", 22)};
    for (const WonGameRecord& game : onlyGames) {
        table.Add(game);
    }
    for (int i = 0; table.games().size() < BestTimes::MaxKept; ++i) {
        table.Add(Game(90000 + i, 9, "Bo", 100 + i));
    }
    const QList<WonGameRecord> topBefore = table.TopTen();

    for (int i = 0; i < 5; ++i) {
        table.Add(Game(95000, 9, "Fay", 5000 + i));
    }

    EXPECT_EQ(table.games().size(), BestTimes::MaxKept);
    EXPECT_EQ(table.TopTen(), topBefore);
    for (const WonGameRecord& game : onlyGames) {
        EXPECT_TRUE(table.games().contains(game)) << game.player.toStdString();
        const RecordNews slower =
            table.Add(Game(game.milliseconds + 1, 9, game.player.toUtf8().constData(), 6000));
        EXPECT_FALSE(slower.personalBest) << game.player.toStdString();
        EXPECT_EQ(slower.previousBestMilliseconds, game.milliseconds);
    }
    // Bo's oldest game is his best; the eight after it went, one for each game added since.
    EXPECT_EQ(table.games().at(BestTimes::TopCount + 3), Game(90000, 9, "Bo", 100));
    EXPECT_EQ(table.games().at(BestTimes::TopCount + 4), Game(90009, 9, "Bo", 109));
}

// Only when the players' bests alone fill the file's room do the oldest of them go: every file
// the table leads to is one the game reads back.
TEST(BestTimesTest, PlayersBestsGoOnlyPastTheStoredLimit) {
    QList<WonGameRecord> games;
    for (int i = 0; i < BestTimes::MaxStored + 5; ++i) {
        games.append(Game(1000 + i, 9, QStringLiteral("P%1").arg(i).toUtf8().constData(), i));
    }
    const BestTimes table(games);
    ASSERT_EQ(table.games().size(), BestTimes::MaxStored);
    EXPECT_EQ(table.games().front(), Game(1000, 9, "P0", 0)); // of the top ten
    EXPECT_EQ(table.games().at(BestTimes::TopCount), Game(1015, 9, "P15", 15));
    EXPECT_EQ(table.games().back(), games.back());
}

// A name longer than a table shows is kept to its first 64 characters, never half of one; the
// player's figures find it by the whole name too.
TEST(BestTimesTest, LongNamesAreKeptCut) {
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    const QString longName = QString(63, QLatin1Char('a')) + emoji + QStringLiteral("tail");
    BestTimes table;
    table.Add({5000, 9, longName, FirstWin});
    ASSERT_EQ(table.games().size(), 1);
    EXPECT_EQ(table.games().front().player, QString(63, QLatin1Char('a')));
    EXPECT_EQ(table.SummaryFor(longName).gamesWon, 1);
    const QString exact(BestTimes::MaxPlayerLength, QLatin1Char('b'));
    table.Add({5000, 9, exact + QStringLiteral("c"), FirstWin});
    EXPECT_EQ(table.games().back().player, exact);
}

} // namespace
} // namespace pairlume
