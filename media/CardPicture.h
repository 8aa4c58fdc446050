// Reading a card picture from its file.
#pragma once

#include <QPixmap>
#include <QString>

namespace pairlume {

struct CardPicture {
    QPixmap pixmap;
    QString cause; // empty on success; otherwise why the file gives no picture, in a few words
    bool ok() const { return cause.isEmpty(); }
};

// Reads the picture from the file at every call; decoding is shared between calls that read the
// same bytes. The format is recognised by the content, since the file names' ".b" ending names
// no format.
CardPicture LoadCardPicture(const QString& path);

} // namespace pairlume
