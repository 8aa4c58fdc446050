// The news of the game, in words.
#include "window/GameNews.h"

namespace pairlume {

QString GameNews::OfCards(Point before, const GameRecord& after,
                          const std::function<QString(std::int16_t card)>& faceName) {
    const bool cardValid = after.currentCard >= 0 && after.currentCard < CardCount;
    if (after.pairsFound > before.pairsFound && cardValid) {
        //: A screen reader's news when the second card matches the first; %1 is the face.
        return tr("%1, pair found.").arg(faceName(after.currentCard));
    }
    if (before.pickState == PickNone && after.pickState == PickOne && cardValid) {
        return faceName(after.currentCard); // the first card of a turn
    }
    if (before.pickState == PickOne && after.pickState == PickMismatch && cardValid) {
        return faceName(after.currentCard); // the second card, which does not match
    }
    if (before.pickState == PickOne && after.pickState == PickNone) {
        //: A screen reader's news when the player turns the first card of a turn back.
        return tr("Face down.");
    }
    if (before.pickState == PickMismatch && after.pickState == PickNone) {
        //: A screen reader's news when two different cards have turned face down again.
        return tr("No match. Cards turned back.");
    }
    return {};
}

QString GameNews::OfNewGame(const QString& greeting) {
    //: A screen reader's news when a new game is dealt, before the greeting.
    return tr("New game.") + QLatin1Char(' ') + greeting;
}

} // namespace pairlume
