// Where the main window's controls stand, in twips (see FormLayout.h).
#pragma once

#include "desktop/FormLayout.h"

#include <QSize>

namespace pairlume::Layout {

inline constexpr QSize Client{Px(7935), Px(7515)}; // below the menu bar

inline constexpr int CardColumnLeft[] = {240, 2160, 4080, 6000};
inline constexpr int CardRowTop[] = {240, 2160, 4080};
inline constexpr int CardSide = 1650;
inline constexpr QSize CardPicture{100, 100}; // the picture drawn on a card, centred

constexpr QRect CardRect(int index) {
    return TwipRect(CardColumnLeft[index % 4], CardRowTop[index / 4], CardSide, CardSide);
}

constexpr QRect StatusRect(int line) {
    return line == 0 ? TwipRect(240, 6000, 7455, 615) : TwipRect(240, 6720, 3135, 615);
}

// The least room kept between the last row of cards and a message line grown to show two lines.
inline constexpr int MessageGap = 2;

inline constexpr QRect ExitRect = TwipRect(3600, 6720, 1935, 615);
inline constexpr QRect NewGameRect = TwipRect(5760, 6720, 1935, 615);

inline constexpr qreal MessagePointSize = 13.5;
inline constexpr qreal ClockPointSize = 8.25;
inline constexpr qreal CommandPointSize = 13.5;

} // namespace pairlume::Layout
