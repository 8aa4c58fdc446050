// Reading a card picture from its file.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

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

// Starts reading and decoding these files on a thread of its own and returns at once, so that
// the window can be built meanwhile. LoadCardPicture still reads its file itself; when the bytes
// are those the thread decoded, it takes the thread's picture (waiting for it if need be) instead
// of decoding them again. Anything the thread could not read or decode is left to
// LoadCardPicture, which finds and names the fault as it always does.
void PrefetchCardPictures(const QStringList& paths);

} // namespace pairlume
