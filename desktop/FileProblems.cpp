// Why a file of the player's could not be written.
#include "desktop/FileProblems.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pairlume {

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString MakeFolders(const QString& filePath, mode_t mode) {
    // QFileInfo drops the last part of the path, so the file's own name is never made a folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    // Starting at 1 skips the root slash. For /home/ann/x the rounds test /home, then, with slash
    // at -1, the whole /home/ann, and return.
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.left(slash);
        struct stat info {};
        if (::stat(part.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                // stat() follows links, so a link to a folder passes as a folder.
                return SystemReason(ENOTDIR);
            }
        } else if (::mkdir(part.constData(), mode) != 0 && errno != EEXIST) {
            // EEXIST is let through: another process may have made the folder since the stat().
            return SystemReason(errno);
        }
        if (slash < 0) {
            return {};
        }
    }
}

QString TrialWriteProblem(const QString& besidePath, qint64 bytes) {
    // mkstemp() writes the chosen name over the X's in place, so the same buffer later names the
    // file to unlink.
    QByteArray trial = QFile::encodeName(besidePath) + ".trial-XXXXXX";
    const int fd = ::mkstemp(trial.data());
    if (fd < 0) {
        return SystemReason(errno);
    }
    int error = 0;
    const QByteArray zeros(bytes, '\0');
    for (qsizetype done = 0; done < zeros.size() && error == 0;) {
        const ssize_t written =
            ::write(fd, zeros.constData() + done, static_cast<size_t>(zeros.size() - done));
        if (written < 0) {
            // An interrupted write leaves done as it was, and the loop tries the same bytes again.
            error = errno == EINTR ? 0 : errno;
        } else {
            done += written;
        }
    }
    // A file system may put off allocating space, so a full disk can show only here.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // The first error is kept, as a later one may only follow from it.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    ::unlink(trial.constData());
    return error != 0 ? SystemReason(error) : QString();
}

void RemoveTrialFiles(const QString& besidePath) {
    const QFileInfo file(besidePath);
    const QStringList trials{file.fileName() + QStringLiteral("*.trial-??????")};
    for (const QFileInfo& trial : file.dir().entryInfoList(trials, QDir::Files | QDir::Hidden)) {
        QFile::remove(trial.filePath());
    }
}

} // namespace pairlume
