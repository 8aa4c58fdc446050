// The table of won games: every game kept, ranked by time, then moves, then date.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace pairlume {

struct WonGameRecord {
    WonGameRecord() = default;
    WonGameRecord(qint64 ms, int moveCount, QString name, QDateTime at,
                  std::optional<int> slipCount = std::nullopt, QJsonObject unknown = {})
        : milliseconds(ms), moves(moveCount), player(std::move(name)), wonAt(std::move(at)),
          slips(slipCount), extras(std::move(unknown)) {}

    qint64 milliseconds = 0; // first card turned to sixth pair, monotonic clock
    int moves = 0;
    QString player;
    QDateTime wonAt; // UTC
    // Mismatches a perfect memory would have avoided; unknown for games won before they were
    // counted.
    std::optional<int> slips;
    // The game's fields in the file that this version does not read, written back as they were.
    QJsonObject extras;

    friend bool operator==(const WonGameRecord&, const WonGameRecord&) = default;
};

// Better: less time, then fewer moves, then the earlier game.
bool RanksBefore(const WonGameRecord& a, const WonGameRecord& b);

// The game as the table keeps it: the player's name cut to BestTimes::MaxPlayerLength.
WonGameRecord AsRecorded(WonGameRecord game);

// Whether a game could have been played at all: no game is faster than six moves take, none
// outlasts the clock line's 32 767 seconds, and none was won without a date.
bool IsPossibleGame(const WonGameRecord& game);

struct PlayerSummary { // for one player name (exact, case-sensitive match)
    int gamesWon = 0;
    std::optional<qint64> bestMilliseconds;
    std::optional<qint64> averageOfLastTenMilliseconds;
    // Of the same last ten wins, those whose slips are known, and their mean slips.
    int slipsCounted = 0;
    std::optional<double> averageSlipsOfLastTen;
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
    // Beyond MaxKept games the oldest ordinary games go: never one of the top ten, nor any
    // player's own best. Only when those alone pass MaxStored (some two thousand players) do the
    // oldest players' bests go too, so that the file always stays one the game reads back.
    static constexpr int MaxKept = 1000;
    static constexpr int MaxStored = 2 * MaxKept;
    // A name is kept to its first 64 characters (UTF-16 units, never half a pair): more than a
    // row of the table shows, and it bounds what one game takes in the file. The settings keep
    // the whole name; the table's games and the player's figures use the cut one.
    static constexpr qsizetype MaxPlayerLength = 64;
    static constexpr int MinMoves = 6; // one turn per pair, no mismatch
    static constexpr qint64 MaxMilliseconds = 32767 * qint64{1000};

    // Starts from the given games, in the order they were played (the order they were added,
    // whatever their dates say); impossible ones are left out.
    explicit BestTimes(QList<WonGameRecord> games = {});

    const QList<WonGameRecord>& games() const { return games_; } // in the order of play
    QList<WonGameRecord> TopTen() const;                         // ranked
    PlayerSummary SummaryFor(const QString& player) const;       // the name as recorded: cut
    // Adds the game as recorded (AsRecorded), trims, and says what it meant: a personal best only
    // when faster than every game of the player the table holds. An impossible game is not added
    // and means nothing.
    RecordNews Add(const WonGameRecord& game);
    void Clear() { games_.clear(); }

private:
    void Trim();

    QList<WonGameRecord> games_;
};

} // namespace pairlume
