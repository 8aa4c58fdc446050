// Careful work on one file of player data.
#include "records/CarefulFile.h"

#include "desktop/FileProblems.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
        reason = QCoreApplication::translate("CarefulFile", "the system refused the write");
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

CarefulFile::Contents CarefulFile::Read(qint64 maxBytes) const {
    Contents contents;
    const QFileInfo info(path_);
    if (!info.exists()) {
        return contents;
    }
    if (info.isDir()) {
        contents.state = Contents::State::Unreadable;
        contents.reason = SystemReason(EISDIR);
        return contents;
    }
    if (info.size() > maxBytes) {
        contents.state = Contents::State::TooLarge;
        return contents;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.state = Contents::State::Unreadable;
        contents.reason = file.errorString();
        return contents;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    contents.bytes = file.read(maxBytes + 1);
    if (file.error() != QFile::NoError) {
        contents.state = Contents::State::Unreadable;
        contents.reason = file.errorString();
        contents.bytes.clear();
    } else if (contents.bytes.size() > maxBytes) {
        contents.state = Contents::State::TooLarge;
        contents.bytes.clear();
    } else {
        contents.state = Contents::State::Read;
    }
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
        lock.reason_ =
            QCoreApplication::translate("CarefulFile", "another copy of the game is writing it");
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
