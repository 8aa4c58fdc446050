// Reading a card picture from its file.
#pragma once

#include <QPixmap>
#include <QString>

namespace pairlume {

struct CardPicture {
    QPixmap pixmap;
    QString error; // empty on success; otherwise names the file and the cause
    bool ok() const { return error.isEmpty(); }
};

// Reads the picture from the file at every call; decoding is shared between calls that read the
// same bytes. The format is recognised by the content, since the file names' ".b" ending names
// no format.
CardPicture LoadCardPicture(const QString& path);

} // namespace pairlume
