// Reading a card picture from its file.
#include "media/CardPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

namespace pairlume {

namespace {

// Every deal shows two dozen pictures from seven files. The file is read at every call, so the
// card always shows what the file holds now; only its decoding is shared between calls that read
// the same bytes, keyed by their digest, which turns a deal from milliseconds of PNG decoding into
// microseconds and lets the cards share one copy of each picture.
QString CacheKey(const QByteArray& bytes) {
    return QStringLiteral("pairlume-card:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

CardPicture LoadCardPicture(const QString& path) {
    QFile file(path);
    // A folder standing where the file should be counts as no file at all.
    if (!QFileInfo(path).isFile()) {
        return {{}, QCoreApplication::translate("CardPicture", "file not found")};
    }
    // A file that is there but cannot be read (its permissions, a disk error) gives the
    // system's own reason.
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, file.errorString()};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {{}, file.errorString()};
    }
    if (bytes.isEmpty()) {
        //: Why a card picture cannot be shown: its file holds nothing.
        const QString cause = QCoreApplication::translate("CardPicture", "the file is empty");
        return {{}, cause};
    }
    const QString key = CacheKey(bytes);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return {pixmap, {}};
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        QString cause;
        if (reader.error() == QImageReader::UnsupportedFormatError) {
            //: Why a card picture cannot be shown: the file holds no picture format the game
            //: reads.
            cause = QCoreApplication::translate("CardPicture", "not a picture");
        } else {
            //: Why a card picture cannot be shown: its data is damaged or cut short.
            cause = QCoreApplication::translate("CardPicture", "damaged or incomplete picture");
        }
        return {{}, cause};
    }
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return {pixmap, {}};
}

} // namespace pairlume
