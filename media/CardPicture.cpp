// Reading a card picture from its file.
#include "media/CardPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace pairlume {

namespace {

// Every deal shows two dozen pictures from seven files. The file is read at every call, so the
// card always shows what the file holds now; only when it holds exactly the bytes its picture was
// last decoded from is that picture shown again. A deal then compares bytes instead of decoding
// PNGs (or digesting them: a SHA-256 digest of every file read cost 2 to 3 ms a deal), and the
// cards share one copy of each picture.
QString CacheKey(const QString& path) {
    return QStringLiteral("pairlume-card:") + path;
}

// The bytes each file held when its picture was last decoded; used on the window's thread only.
QHash<QString, QByteArray>& DecodedBytes() {
    static QHash<QString, QByteArray> decoded;
    return decoded;
}

// Decodes the picture in bytes, whatever its format; a null image when it cannot, and the
// reader's error in *error when asked for.
QImage Decode(QByteArray& bytes, QImageReader::ImageReaderError* error) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (error) {
        *error = reader.error();
    }
    return image;
}

// The pictures decoded ahead on a thread of their own, by file, with the bytes each was decoded
// from.
class Prefetch {
public:
    ~Prefetch() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Start(const QStringList& paths) {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) {
            return; // once per run: the first deal
        }
        for (const QString& path : paths) {
            ahead_[path] = std::nullopt;
        }
        thread_ = std::thread([this, paths] {
            // The lowest priority, for this thread alone (Linux gives each thread its own nice
            // value): it then takes only a core the window's thread and the display server leave
            // idle, and the window's thread, when it needs a picture not ready yet, waits
            // without competing with it.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
            // Recognising the first file by its content also loads the image plugins here, which
            // the window's menu bar would otherwise load on its own thread.
            for (const QString& path : paths) {
                Ready ready;
                QFile file(path);
                // Only a plain file: opening a pipe standing in its place would wait forever.
                if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
                    QByteArray bytes = file.readAll();
                    if (file.error() == QFileDevice::NoError && !bytes.isEmpty()) {
                        ready.image = Decode(bytes, nullptr);
                        ready.bytes = std::move(bytes);
                        // The conversion QPixmap::fromImage would make on the window's thread,
                        // done here; a picture with no transparent pixel is converted there
                        // once more, as it always was.
                        if (ready.image.hasAlphaChannel()) {
                            ready.image.convertTo(QImage::Format_ARGB32_Premultiplied);
                        }
                    }
                }
                std::lock_guard published(mutex_);
                ahead_[path] = std::move(ready);
                done_.notify_all();
            }
        });
    }

    // The picture decoded ahead from the file, waiting for the thread to reach it; a null image
    // when the file was not asked for, no longer holds these bytes or could not be decoded there.
    QImage Take(const QString& path, const QByteArray& bytes) {
        std::unique_lock lock(mutex_);
        const auto it = ahead_.find(path);
        if (it == ahead_.end()) {
            return {};
        }
        done_.wait(lock, [&it] { return it->second.has_value(); });
        Ready ready = std::move(*it->second);
        ahead_.erase(it); // taken once: the pixmap cache keeps it from now on
        return ready.bytes == bytes ? std::move(ready.image) : QImage();
    }

private:
    struct Ready {
        QByteArray bytes;
        QImage image;
    };
    std::mutex mutex_;
    std::condition_variable done_;
    std::map<QString, std::optional<Ready>> ahead_;
    std::thread thread_;
};

Prefetch& Ahead() {
    static Prefetch prefetch;
    return prefetch;
}

} // namespace

void PrefetchCardPictures(const QStringList& paths) {
    Ahead().Start(paths);
}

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
    const QString key = CacheKey(path);
    QPixmap pixmap;
    const auto decoded = DecodedBytes().constFind(path);
    if (decoded != DecodedBytes().cend() && *decoded == bytes && QPixmapCache::find(key, &pixmap)) {
        return {pixmap, {}};
    }
    QImage image = Ahead().Take(path, bytes);
    QImageReader::ImageReaderError error = QImageReader::UnknownError;
    if (image.isNull()) {
        image = Decode(bytes, &error);
    }
    if (image.isNull()) {
        QString cause;
        if (error == QImageReader::UnsupportedFormatError) {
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
    DecodedBytes().insert(path, bytes);
    return {pixmap, {}};
}

} // namespace pairlume
