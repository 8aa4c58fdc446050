// Where the game finds its media files.
#pragma once

#include <QString>

namespace pairlume {

// The media folder relative to the program file, so the same binary runs from the build tree and
// from any install prefix. Needs a QCoreApplication.
QString AppFolder();

// The folder of the game's compiled translations, inside the media folder.
QString TranslationsFolder();

// The folder of the installed hicolor icons, found the same way.
QString IconFolder();

} // namespace pairlume
