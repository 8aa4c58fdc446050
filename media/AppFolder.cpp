// Where the game finds its media files.
#include "media/AppFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace pairlume {

QString AppFolder() {
    // The macro must expand to a string literal, since it is joined to the "/" at compile time;
    // cleanPath then resolves any ".." steps in the text.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" PAIRLUME_DATA_FROM_BIN));
}

QString TranslationsFolder() {
    return AppFolder() + QStringLiteral("/translations");
}

QString IconFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" PAIRLUME_ICONS_FROM_BIN));
}

} // namespace pairlume
