// Reading a card picture from its file.
#include "CardPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace pairlume {

CardPicture LoadCardPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (!image.isNull()) {
        return {QPixmap::fromImage(image), {}};
    }
    const bool missing = reader.error() == QImageReader::FileNotFoundError ||
                         (!QFileInfo(path).isFile() && !QFileInfo(path).exists());
    const QString cause =
        missing ? QStringLiteral("file not found") : QStringLiteral("invalid picture");
    return {{}, QStringLiteral("Cannot load the card picture \"%1\": %2.").arg(path, cause)};
}

} // namespace pairlume
