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
    // A folder standing where the file should be counts as no file at all.
    const bool missing =
        reader.error() == QImageReader::FileNotFoundError || !QFileInfo(path).isFile();
    const QString cause =
        missing ? QStringLiteral("file not found") : QStringLiteral("invalid picture");
    return {{}, QStringLiteral("Cannot load the card picture \"%1\": %2.").arg(path, cause)};
}

} // namespace pairlume
