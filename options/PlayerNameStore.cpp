// The stored player name.
#include "options/PlayerNameStore.h"

#include "desktop/BidiIsolate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pairlume {

namespace {

constexpr auto Key = "Settings/PlayerName";

QSettings OpenSettings() {
    const QString app = QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size()));
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app);
}

// A writer killed between creating a settings lock file and writing its process id into it
// leaves an empty lock, which QSettings would wait on for half a minute before taking it over.
// This goes for the lock itself and for the ".rmlock" files that guard the removal of a stale
// one. An owner fills its lock at once, so a lock that stays empty for a second has none.
void RemoveOwnerlessLocks(const QString& settingsFile) {
    constexpr qint64 OwnerlessAfterMs = 1000;
    const QFileInfo settings(settingsFile);
    const QDir folder = settings.dir();
    const QStringList locks{settings.fileName() + QStringLiteral(".lock*")};
    for (const QFileInfo& lock : folder.entryInfoList(locks, QDir::Files | QDir::Hidden)) {
        if (lock.size() > 0) {
            continue; // QSettings judges it by its owner
        }
        const QDateTime created = lock.lastModified();
        const qint64 age = created.msecsTo(QDateTime::currentDateTime());
        if (age < OwnerlessAfterMs) {
            QThread::msleep(static_cast<unsigned long>(OwnerlessAfterMs - age));
            const QFileInfo now(lock.filePath());
            if (now.size() > 0 || now.lastModified() != created) {
                continue; // its owner has filled it, or it is another lock by now
            }
        }
        QFile::remove(lock.filePath());
    }
}

// Without XDG_CONFIG_HOME and HOME there is no folder of the user's: Qt would read and write the
// settings under the filesystem root.
bool NoHomeFolder() {
    return qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && qEnvironmentVariableIsEmpty("HOME");
}

bool TooLargeForSettings(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.size() > PlayerNameStore::MaxFileBytes;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

NameWriteOutcome Unsaved(const QString& path, const QString& reason) {
    // The path and the reason keep their own direction: in a right-to-left sentence a path
    // would otherwise lose its leading "/" to the far end and run into an English reason.
    //: Why the player's name was not stored; %1 is the settings file's path, %2 the system's
    //: reason, such as "Read-only file system".
    const QString problem =
        QCoreApplication::translate("PlayerNameStore", "Could not write \"%1\": %2.")
            .arg(IsolatedForLayout(QDir::toNativeSeparators(path)), IsolatedForLayout(reason));
    return {false, problem.toStdString()};
}

// QSettings says only that a write failed. This finds out why, in the system's words, by doing
// what the write does: making the folders, then writing a file of the given size beside the
// settings file and removing it again. Empty when nothing stands in the way.
QString WriteProblem(const QString& path, qint64 bytes) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.left(slash);
        struct stat info {};
        if (::stat(part.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return SystemReason(ENOTDIR);
            }
        } else if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            return SystemReason(errno);
        }
        if (slash < 0) {
            break;
        }
    }
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return SystemReason(EISDIR);
    }
    QByteArray trial =
        folder + '/' + QFile::encodeName(QFileInfo(path).fileName()) + ".trial-XXXXXX";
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
            error = errno == EINTR ? 0 : errno;
        } else {
            done += written;
        }
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    ::unlink(trial.constData());
    return error != 0 ? SystemReason(error) : QString();
}

} // namespace

QString PlayerNameStore::FilePath() {
    // Qt decides where a user's settings live (and tests move them): the path of a file that no
    // program uses shows where, without reading the game's own file as a QSettings would.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope,
                          QStringLiteral(".pairlume-folder-probe"));
    const QString app = QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size()));
    return QFileInfo(probe.fileName()).path() + QLatin1Char('/') + app + QLatin1Char('/') + app +
           QStringLiteral(".ini");
}

std::string PlayerNameStore::ReadPlayerName() const {
    // A file too large to be settings, or a name no player could have typed, is damage: it is
    // read as no name at all, and costs no more than a missing file.
    if (NoHomeFolder() || TooLargeForSettings(FilePath())) {
        return std::string(DefaultPlayerName);
    }
    const QSettings settings = OpenSettings();
    const QVariant value = settings.value(QLatin1String(Key));
    if (!value.isValid()) {
        return std::string(DefaultPlayerName);
    }
    // A hand-edited file may hold an unquoted name with commas, which the INI reader splits.
    const QString name = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QStringLiteral(", "))
                             : value.toString();
    if (name.size() > MaxNameLength) {
        return std::string(DefaultPlayerName);
    }
    return name.toStdString();
}

NameWriteOutcome PlayerNameStore::WritePlayerName(const std::string& name) {
    if (NoHomeFolder()) {
        //: Why the name was not stored when the environment names no home folder.
        const QString reason = QCoreApplication::translate(
            "PlayerNameStore", "there is no home folder (HOME is not set)");
        return Unsaved(QStringLiteral("$HOME/.config/Pairlume/Pairlume.ini"), reason);
    }
    const QString path = FilePath();
    // Junk that large was never read, so the name alone replaces it. Nothing is lost at any
    // moment: without the file the name reads as the default, as it did with it.
    if (TooLargeForSettings(path)) {
        QFile junk(path);
        if (!junk.remove()) {
            return Unsaved(path, junk.errorString());
        }
    }
    QSettings settings = OpenSettings();
    RemoveOwnerlessLocks(settings.fileName());
    const QVariant before = settings.value(QLatin1String(Key));
    settings.setValue(QLatin1String(Key), QString::fromStdString(name));
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        return {};
    }
    // The status keeps the first problem seen: a damaged file read before the write hides
    // whether the write went through, so the write is tried again to tell.
    const qint64 bytes =
        QFileInfo(settings.fileName()).size() + static_cast<qint64>(name.size()) + 1024;
    QString reason = WriteProblem(settings.fileName(), bytes);
    if (reason.isEmpty()) {
        if (settings.status() == QSettings::FormatError) {
            return {};
        }
        //: Why the name was not stored when the system gave no reason.
        reason = QCoreApplication::translate("PlayerNameStore", "the system refused the write");
    }
    // QSettings keeps the unsaved value in a cache shared by the whole program and would hand
    // it to the next reader as if it were stored: put back what the file holds.
    if (before.isValid()) {
        settings.setValue(QLatin1String(Key), before);
    } else {
        settings.remove(QLatin1String(Key));
    }
    return Unsaved(settings.fileName(), reason);
}

} // namespace pairlume
