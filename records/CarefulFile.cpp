// Careful work on one file of player data.
#include "records/CarefulFile.h"

#include "desktop/FileProblems.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pairlume {

namespace {

// The reason for a failed write: the system's own if a trial finds one, else what Qt said.
QString WriteReason(const QString& path, const QString& qtReason) {
    QString reason = TrialWriteProblem(path, 64 * 1024);
    if (reason.isEmpty()) {
        reason = qtReason;
    }
    if (reason.isEmpty()) {
        //: Why a file was not written when the system gave no reason.
        reason = QCoreApplication::translate("CarefulFile", "the system refused to write the file");
    }
    return reason;
}

QString AsideName(const QString& path, int number) {
    QString name = path + QStringLiteral(".damaged");
    if (number > 1) {
        name += QLatin1Char('-') + QString::number(number);
    }
    return name;
}

// Tries the aside names in turn until one that is free takes the file; an earlier kept file,
// even one kept a moment ago by another copy of the program, is never replaced.
template <class Keep> CarefulFile::Kept KeepAside(const QString& path, Keep keep) {
    constexpr int MaxNumber = 10000;
    for (int number = 1; number <= MaxNumber; ++number) {
        const QString aside = AsideName(path, number);
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) {
            continue;
        }
        QFile file(path);
        if (keep(file, aside)) {
            return {aside, {}};
        }
        if (!QFileInfo::exists(aside)) {
            return {{}, WriteReason(aside, file.errorString())};
        }
    }
    return {{}, SystemReason(EEXIST)};
}

} // namespace

namespace {

CarefulFile::Stamp StampOf(const struct stat& info) {
    return {true, static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
            static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

} // namespace

CarefulFile::Stamp CarefulFile::StampNow() const {
    struct stat info {};
    if (::stat(QFile::encodeName(path_).constData(), &info) != 0) {
        return {};
    }
    return StampOf(info);
}

CarefulFile::Contents CarefulFile::Read(qint64 maxBytes) const {
    Contents contents;
    const int fd =
        ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            contents.state = Contents::State::Unreadable;
            contents.reason = SystemReason(errno);
        }
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        contents.state = Contents::State::Unreadable;
        contents.reason = SystemReason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        contents.state = Contents::State::Unreadable;
        contents.reason = SystemReason(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        contents.state = Contents::State::Unreadable;
        //: Why a file of the player's was not read: something else (a pipe, a device) is in its
        //: place.
        contents.reason = QCoreApplication::translate("CarefulFile", "it is not a regular file");
    } else if (info.st_size > maxBytes) {
        contents.state = Contents::State::TooLarge;
        contents.stamp = StampOf(info);
    } else {
        contents.stamp = StampOf(info);
        // Read to its end, one byte more than allowed telling a file that grew too much since
        // it was measured.
        contents.bytes.resize(std::min<qint64>(info.st_size, maxBytes) + 1);
        qsizetype done = 0;
        int error = 0;
        while (done <= maxBytes) {
            if (done == contents.bytes.size()) {
                contents.bytes.resize(std::min<qint64>(2 * done, maxBytes + 1));
            }
            const ssize_t got = ::read(fd, contents.bytes.data() + done,
                                       static_cast<size_t>(contents.bytes.size() - done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                error = got < 0 ? errno : 0;
                break;
            }
            done += got;
        }
        contents.bytes.truncate(done);
        if (error != 0) {
            contents.state = Contents::State::Unreadable;
            contents.reason = SystemReason(error);
            contents.bytes.clear();
        } else if (done > maxBytes) {
            contents.state = Contents::State::TooLarge;
            contents.bytes.clear();
        } else {
            contents.state = Contents::State::Read;
        }
    }
    ::close(fd);
    return contents;
}

CarefulFile::Lock CarefulFile::TakeLock() const {
    Lock lock;
    lock.reason_ = MakeFolders(path_, 0700);
    if (!lock.reason_.isEmpty()) {
        return lock;
    }
    const QString lockPath = path_ + QStringLiteral(".lock");
    lock.file_ = std::make_unique<QLockFile>(lockPath);
    lock.file_->setStaleLockTime(StaleLockMs);
    lock.held_ = lock.file_->tryLock(LockWaitMs);
    if (lock.held_) {
        return lock;
    }
    if (lock.file_->error() == QLockFile::LockFailedError) {
        //: Why a file was not written: another running copy of the game was writing it.
        lock.reason_ = QCoreApplication::translate(
            "CarefulFile", "another running copy of the game is writing to it");
    } else {
        lock.reason_ = WriteReason(lockPath, {});
    }
    return lock;
}

QString CarefulFile::Write(const QByteArray& bytes) const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return WriteReason(path_, file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return WriteReason(path_, reason);
    }
    if (!file.commit()) {
        return WriteReason(path_, file.errorString());
    }
    return {};
}

CarefulFile::Kept CarefulFile::MoveAside() const {
    return KeepAside(path_, [](QFile& file, const QString& aside) { return file.rename(aside); });
}

CarefulFile::Kept CarefulFile::CopyAside() const {
    return KeepAside(path_, [](QFile& file, const QString& aside) { return file.copy(aside); });
}

} // namespace pairlume
