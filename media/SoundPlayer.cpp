// Playing the game's sounds.
#include "media/SoundPlayer.h"

#include "media/Wave.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pairlume {

namespace {

struct FileBytes {
    QByteArray bytes; // empty when the file could not be read
    bool tooLarge = false;
};

// The bytes of a regular file, no more than limit of them. The file is opened without waiting:
// opening a FIFO for reading would otherwise wait for a writer, and reading it wait for data.
FileBytes ReadRegularFile(const QString& path, qsizetype limit) {
    FileBytes file;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return file;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return file;
    }
    if (status.st_size > limit) {
        ::close(fd);
        file.tooLarge = true;
        return file;
    }
    // One byte more than the size given, to see a file that has grown since.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (true) {
        if (size == bytes.size()) {
            if (size > limit) {
                break;
            }
            bytes.resize(std::min(size * 2, limit + 1));
        }
        const ssize_t got =
            ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return file;
        }
        if (got == 0) {
            break;
        }
        size += got;
    }
    ::close(fd);
    bytes.truncate(size);
    file.tooLarge = size > limit;
    if (!file.tooLarge) {
        file.bytes = std::move(bytes);
    }
    return file;
}

} // namespace

void SoundPlayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    output_.SetEnabled(enabled);
}

void SoundPlayer::PlayWave(const std::string& path) {
    if (!enabled_) {
        return;
    }
    const QString file = QString::fromStdString(path);
    output_.stop();
    const FileBytes read = ReadRegularFile(file, MaxWaveBytes);
    const std::optional<PcmWave> wave = ParseWave(read.bytes);
    QString refusal;
    if (read.tooLarge) {
        refusal = QStringLiteral("the file is larger than %1 MiB").arg(MaxWaveBytes / 1024 / 1024);
    } else if (wave && WaveSeconds(*wave) > MaxWaveSeconds) {
        refusal = QStringLiteral("it lasts %1 s, longer than %2 s")
                      .arg(WaveSeconds(*wave), 0, 'f', 1)
                      .arg(MaxWaveSeconds);
    }
    if (!refusal.isEmpty()) {
        if (refused_.insert(path).second) {
            qWarning("Pairlume: the sound \"%s\" is not played: %s.", path.c_str(),
                     qUtf8Printable(refusal));
        }
        output_.beep();
        return;
    }
    if (!wave) {
        output_.beep();
        return;
    }
    output_.play(file, read.bytes);
}

} // namespace pairlume
