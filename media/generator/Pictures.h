// Renders the card pictures and the program icon from the SVG art.
#pragma once

#include <QString>

namespace pairlume::mediagen {

// Cards are shown 100 logical pixels wide; twice that keeps them sharp on 200% displays.
inline constexpr int CardPixels = 200;

// Each returns an empty string on success, otherwise what went wrong.
QString writeCards(const QString& artDir, const QString& dataDir);
QString writeIcons(const QString& artDir, const QString& iconsDir, const QString& appId);

} // namespace pairlume::mediagen
