// The table of won games.
#include "records/BestTimes.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace pairlume {

bool RanksBefore(const WonGameRecord& a, const WonGameRecord& b) {
    if (a.milliseconds != b.milliseconds) {
        return a.milliseconds < b.milliseconds;
    }
    if (a.moves != b.moves) {
        return a.moves < b.moves;
    }
    return a.wonAt < b.wonAt;
}

bool IsPossibleGame(const WonGameRecord& game) {
    return game.milliseconds >= 0 && game.milliseconds <= BestTimes::MaxMilliseconds &&
           game.moves >= BestTimes::MinMoves && game.wonAt.isValid();
}

BestTimes::BestTimes(QList<WonGameRecord> games) : games_(std::move(games)) {
    games_.removeIf([](const WonGameRecord& game) { return !IsPossibleGame(game); });
    Trim();
}

QList<WonGameRecord> BestTimes::TopTen() const {
    std::vector<const WonGameRecord*> ranked;
    ranked.reserve(static_cast<std::size_t>(games_.size()));
    for (const WonGameRecord& game : games_) {
        ranked.push_back(&game);
    }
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

PlayerSummary BestTimes::SummaryFor(const QString& player) const {
    PlayerSummary summary;
    qint64 lastTenTotal = 0;
    int lastTenCount = 0;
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
        }
    }
    if (lastTenCount > 0) {
        summary.averageOfLastTenMilliseconds = (lastTenTotal + lastTenCount / 2) / lastTenCount;
    }
    return summary;
}

RecordNews BestTimes::Add(const WonGameRecord& game) {
    RecordNews news;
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
    news.personalBest =
        !news.previousBestMilliseconds || game.milliseconds < *news.previousBestMilliseconds;
    news.topTenRank = before < TopCount ? before + 1 : 0;
    games_.append(game);
    Trim();
    return news;
}

// Beyond the limit the oldest games go, but never one of the top ten.
void BestTimes::Trim() {
    qsizetype excess = games_.size() - MaxKept;
    if (excess <= 0) {
        return;
    }
    const WonGameRecord lastOfTop = TopTen().back();
    QList<WonGameRecord> kept;
    kept.reserve(MaxKept);
    for (WonGameRecord& game : games_) {
        if (excess > 0 && RanksBefore(lastOfTop, game)) {
            --excess; // oldest first, as the list is in the order of winning
        } else {
            kept.append(std::move(game));
        }
    }
    games_ = std::move(kept);
}

} // namespace pairlume
