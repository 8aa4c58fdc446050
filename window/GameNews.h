// What one event of the game says to a player who cannot see the board.
#pragma once

#include "game/GameRecord.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>

namespace pairlume {

class GameNews {
    Q_DECLARE_TR_FUNCTIONS(GameNews)

public:
    // The part of the game record that tells what an event did to the cards.
    struct Point {
        std::int16_t pickState = PickNone;
        std::int16_t pairsFound = 0;
    };
    static Point PointOf(const GameRecord& record) { return {record.pickState, record.pairsFound}; }

    // The news of the cards between two points of one game: the face of a card turned up, a pair
    // found, a card turned down again, or a mismatch turned back; empty when no card changed.
    // faceName names the face a card holds.
    static QString OfCards(Point before, const GameRecord& after,
                           const std::function<QString(std::int16_t card)>& faceName);

    // A new deal, told with the greeting that comes with it.
    static QString OfNewGame(const QString& greeting);
};

} // namespace pairlume
