// The table of won games: every game kept, ranked by time, then moves, then date.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace pairlume {

struct WonGameRecord {
    qint64 milliseconds = 0; // first card turned to sixth pair, monotonic clock
    int moves = 0;
    QString player;
    QDateTime wonAt; // UTC

    friend bool operator==(const WonGameRecord&, const WonGameRecord&) = default;
};

// Better: less time, then fewer moves, then the earlier game.
bool RanksBefore(const WonGameRecord& a, const WonGameRecord& b);

// Whether a game could have been played at all: no game is faster than six moves take, none
// outlasts the clock line's 32 767 seconds, and none was won without a date.
bool IsPossibleGame(const WonGameRecord& game);

struct PlayerSummary { // for one player name (exact, case-sensitive match)
    int gamesWon = 0;
    std::optional<qint64> bestMilliseconds;
    std::optional<qint64> averageOfLastTenMilliseconds;
};

// What a new win meant, for the notice under the board and the screen reader.
struct RecordNews {
    bool personalBest = false;                      // beats the player's own earlier best
    int topTenRank = 0;                             // 1..10 if it entered the top ten, else 0
    std::optional<qint64> previousBestMilliseconds; // the player's best before this win
    bool isRecord() const { return personalBest || topTenRank > 0; }
};

class BestTimes { // the table in memory: every kept game
public:
    static constexpr int TopCount = 10;
    static constexpr int MaxKept = 1000; // beyond this the oldest games outside the top ten go
    static constexpr int MinMoves = 6;   // one turn per pair, no mismatch
    static constexpr qint64 MaxMilliseconds = 32767 * qint64{1000};

    // Starts from the given games, in the order they were won; impossible ones are left out.
    explicit BestTimes(QList<WonGameRecord> games = {});

    const QList<WonGameRecord>& games() const { return games_; } // in the order they were won
    QList<WonGameRecord> TopTen() const;                         // ranked
    PlayerSummary SummaryFor(const QString& player) const;
    // Adds, trims, and says what it meant. An impossible game is not added and means nothing.
    RecordNews Add(const WonGameRecord& game);
    void Clear() { games_.clear(); }

private:
    void Trim();

    QList<WonGameRecord> games_;
};

} // namespace pairlume
