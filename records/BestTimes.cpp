// The table of won games.
#include "records/BestTimes.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace pairlume {

// Keeps won games in the order they were added and works out rankings on the side, without
// reordering that list. The constructor and Add both apply AsRecorded and IsPossibleGame and
// finish with Trim, which bounds the list. TopTen, Add and Trim share RanksBefore as their one
// ordering. Position in the list stands for age: SummaryFor walks it backwards to find the latest
// wins and Trim drops from its front, so games must arrive in the order they were played.
bool RanksBefore(const WonGameRecord& a, const WonGameRecord& b) {
    if (a.milliseconds != b.milliseconds) {
        return a.milliseconds < b.milliseconds;
    }
    if (a.moves != b.moves) {
        return a.moves < b.moves;
    }
    return a.wonAt < b.wonAt;
}

WonGameRecord AsRecorded(WonGameRecord game) {
    if (game.player.size() > BestTimes::MaxPlayerLength) {
        qsizetype length = BestTimes::MaxPlayerLength;
        // Unit 63 is the last one kept. If it opens a surrogate pair, its other half at 64 is
        // about to go, so the name ends at 63 units instead.
        if (game.player[length - 1].isHighSurrogate()) {
            --length; // a character is never cut in half
        }
        game.player.truncate(length);
    }
    return game;
}

bool IsPossibleGame(const WonGameRecord& game) {
    return game.milliseconds >= 0 && game.milliseconds <= BestTimes::MaxMilliseconds &&
           game.moves >= BestTimes::MinMoves && game.wonAt.isValid();
}

BestTimes::BestTimes(QList<WonGameRecord> games) : games_(std::move(games)) {
    games_.removeIf([](const WonGameRecord& game) { return !IsPossibleGame(game); });
    for (WonGameRecord& game : games_) {
        if (game.player.size() > MaxPlayerLength) {
            game = AsRecorded(std::move(game));
        }
    }
    Trim();
}

QList<WonGameRecord> BestTimes::TopTen() const {
    // Pointers are sorted rather than games, so games_ keeps its order of play and only the
    // winners are copied.
    std::vector<const WonGameRecord*> ranked;
    ranked.reserve(static_cast<std::size_t>(games_.size()));
    for (const WonGameRecord& game : games_) {
        ranked.push_back(&game);
    }
    // With fewer than ten games this is the end of the list, and all of them are ranked.
    const auto top = ranked.begin() + std::min<std::ptrdiff_t>(TopCount, std::ssize(ranked));
    std::partial_sort(
        ranked.begin(), top, ranked.end(),
        [](const WonGameRecord* a, const WonGameRecord* b) { return RanksBefore(*a, *b); });
    QList<WonGameRecord> result;
    for (auto it = ranked.begin(); it != top; ++it) {
        result.append(**it);
    }
    return result;
}

PlayerSummary BestTimes::SummaryFor(const QString& name) const {
    // Cut like the stored names, or a name over the limit would match none of its own games.
    const QString player = AsRecorded({0, 0, name, {}}).player;
    PlayerSummary summary;
    qint64 lastTenTotal = 0;
    int lastTenCount = 0;
    int lastTenSlips = 0;
    // From the newest back, so that the first ten seen are the last ten won.
    for (auto it = games_.crbegin(); it != games_.crend(); ++it) {
        if (it->player != player) {
            continue;
        }
        ++summary.gamesWon;
        if (!summary.bestMilliseconds || it->milliseconds < *summary.bestMilliseconds) {
            summary.bestMilliseconds = it->milliseconds;
        }
        if (lastTenCount < TopCount) {
            lastTenTotal += it->milliseconds;
            ++lastTenCount;
            if (it->slips) {
                lastTenSlips += *it->slips;
                ++summary.slipsCounted;
            }
        }
    }
    if (lastTenCount > 0) {
        // Adding half the count rounds to the nearest millisecond: three wins totalling 200 give
        // (200 + 1) / 3 = 67, not 66.
        summary.averageOfLastTenMilliseconds = (lastTenTotal + lastTenCount / 2) / lastTenCount;
    }
    if (summary.slipsCounted > 0) {
        summary.averageSlipsOfLastTen = lastTenSlips / static_cast<double>(summary.slipsCounted);
    }
    return summary;
}

RecordNews BestTimes::Add(const WonGameRecord& won) {
    RecordNews news;
    const WonGameRecord game = AsRecorded(won);
    if (!IsPossibleGame(game)) {
        return news;
    }
    int before = 0; // games that rank before the new one
    for (const WonGameRecord& kept : games_) {
        if (kept.player == game.player && (!news.previousBestMilliseconds ||
                                           kept.milliseconds < *news.previousBestMilliseconds)) {
            news.previousBestMilliseconds = kept.milliseconds;
        }
        if (RanksBefore(kept, game)) {
            ++before;
        }
    }
    // Strictly less time is needed: an equal time with fewer moves can raise the rank but is no
    // personal best.
    news.personalBest =
        !news.previousBestMilliseconds || game.milliseconds < *news.previousBestMilliseconds;
    // Nine games ahead give rank 10, ten give 0.
    news.topTenRank = before < TopCount ? before + 1 : 0;
    // Appended only after the comparisons, or the game would count as its own previous best. Trim
    // may drop it at once if the other games kept are all protected; the news stands regardless.
    games_.append(game);
    Trim();
    return news;
}

// Beyond the limit the oldest ordinary games go (the list is in the order of play): never one of
// the top ten nor a player's own best. Past MaxStored, the oldest players' bests go as well.
void BestTimes::Trim() {
    const qsizetype count = games_.size();
    // Past this point there are more than TopCount games, which the partial sort below relies on.
    if (count <= MaxKept) {
        return;
    }
    enum class Kind : char { Ordinary, PlayersBest, TopTen };
    std::vector<Kind> kind(static_cast<std::size_t>(count), Kind::Ordinary);
    const auto at = [](qsizetype i) { return static_cast<std::size_t>(i); };
    std::vector<qsizetype> ranked(at(count));
    std::iota(ranked.begin(), ranked.end(), qsizetype{0});
    std::partial_sort(
        ranked.begin(), ranked.begin() + TopCount, ranked.end(),
        [this](qsizetype a, qsizetype b) { return RanksBefore(games_[a], games_[b]); });
    QHash<QString, qsizetype> best; // each player's best game
    for (qsizetype i = 0; i < count; ++i) {
        const auto found = best.constFind(games_[i].player);
        if (found == best.cend() || RanksBefore(games_[i], games_[*found])) {
            best.insert(games_[i].player, i);
        }
    }
    for (const qsizetype i : best) {
        kind[at(i)] = Kind::PlayersBest;
    }
    // Marked after the players' bests, so a game that is both ends as TopTen and the second drop
    // cannot take it.
    for (auto it = ranked.begin(); it != ranked.begin() + TopCount; ++it) {
        kind[at(*it)] = Kind::TopTen;
    }
    std::vector<bool> dropped(at(count), false);
    qsizetype kept = count;
    // Scans from the oldest and stops once the limit is met: 1003 games with plenty of ordinary
    // ones lose the three oldest of those.
    const auto drop = [&](Kind which, qsizetype limit) {
        for (qsizetype i = 0; i < count && kept > limit; ++i) {
            if (kind[at(i)] == which && !dropped[at(i)]) {
                dropped[at(i)] = true;
                --kept;
            }
        }
    };
    drop(Kind::Ordinary, MaxKept);
    drop(Kind::PlayersBest, MaxStored);
    QList<WonGameRecord> remaining;
    remaining.reserve(kept);
    for (qsizetype i = 0; i < count; ++i) {
        if (!dropped[at(i)]) {
            remaining.append(std::move(games_[i]));
        }
    }
    games_ = std::move(remaining);
}

} // namespace pairlume
