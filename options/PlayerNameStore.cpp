// The stored player name.
#include "options/PlayerNameStore.h"

#include "desktop/BidiIsolate.h"
#include "desktop/FileProblems.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pairlume {

namespace {

constexpr auto Key = "Settings/PlayerName";
constexpr auto SoundsKey = "Settings/Sounds";

// A writer killed between creating a settings lock file and writing its process id into it
// leaves an empty lock, which QSettings would wait on for half a minute before taking it over.
// This goes for the lock itself and for the ".rmlock" files that guard the removal of a stale
// one. An owner fills its lock at once, so a lock that stays empty for a second has none. A lock
// dated ahead of the clock (the clock was set back after it was made) tells nothing by its date
// and gets the same second, so the wait never exceeds a second in all.
void RemoveOwnerlessLocks(const QFileInfo& settings) {
    constexpr qint64 OwnerlessAfterMs = 1000;
    struct Young {
        QString path;
        QDateTime modified;
    };
    std::vector<Young> young;
    qint64 waitMs = 0;
    const QStringList locks{settings.fileName() + QStringLiteral(".lock*")};
    for (const QFileInfo& lock : settings.dir().entryInfoList(locks, QDir::Files | QDir::Hidden)) {
        if (lock.size() > 0) {
            continue; // QSettings judges it by its owner
        }
        const QDateTime modified = lock.lastModified();
        const qint64 age = modified.msecsTo(QDateTime::currentDateTime());
        if (age >= OwnerlessAfterMs) {
            QFile::remove(lock.filePath());
            continue;
        }
        young.push_back({lock.filePath(), modified});
        waitMs = std::max(waitMs, age < 0 ? OwnerlessAfterMs : OwnerlessAfterMs - age);
    }
    if (young.empty()) {
        return;
    }
    QThread::msleep(static_cast<unsigned long>(waitMs));
    for (const Young& lock : young) {
        const QFileInfo now(lock.path);
        if (now.exists() && now.size() == 0 && now.lastModified() == lock.modified) {
            QFile::remove(lock.path); // still empty: no owner came
        }
    }
}

// QSettings waits on its lock without a limit: behind a copy that was stopped (SIGSTOP, a
// debugger) for ever, and for half a minute behind a lock from another computer sharing the home
// folder, whose owner it cannot ask. The lock is taken here first, within the given time, and let
// go just before QSettings takes it: a copy that takes it in between is one that writes at that
// moment and lets go within milliseconds. Empty when the lock was free, else why it was not.
QString LockProblem(const QString& settings, QDeadlineTimer deadline) {
    // What is left of the second, but long enough for a copy writing just now to finish.
    constexpr qint64 ShortestWaitMs = 250;
    QLockFile lock(settings + QStringLiteral(".lock"));
    if (lock.tryLock(static_cast<int>(std::max(deadline.remainingTime(), ShortestWaitMs)))) {
        return {};
    }
    if (lock.error() == QLockFile::LockFailedError) {
        //: Why the player's name was not stored: another running copy of the game (perhaps on
        //: another computer sharing the home folder) held the settings file's lock.
        return QCoreApplication::translate("PlayerNameStore",
                                           "another running copy of the game is writing to it");
    }
    return {}; // a lock that cannot be made: QSettings fails too, and WriteProblem tells why
}

// An absolute path from the environment; a relative one (or none) gives an empty string.
QString AbsolutePathIn(const char* variable) {
    const QString path = QFile::decodeName(qgetenv(variable));
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// The user's configuration folder by the XDG rule: $XDG_CONFIG_HOME, else ~/.config. A relative
// value in either variable names no folder: taken as it is, it would put the settings wherever
// the game was started. Empty when there is no folder of the user's.
QString ConfigFolder() {
    const QString config = AbsolutePathIn("XDG_CONFIG_HOME");
    if (!config.isEmpty()) {
        return config;
    }
    const QString home = AbsolutePathIn("HOME");
    return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".config"));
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
// what the write does: opening the settings file for writing where it exists (QSettings refuses
// a file it cannot open so), making the folders, then writing a file of the given size beside the
// settings file and removing it again. Empty when nothing stands in the way.
QString WriteProblem(const QString& path, qint64 bytes) {
    const QByteArray file = QFile::encodeName(path);
    const int existing = ::open(file.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (existing >= 0) {
        ::close(existing);
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return SystemReason(errno); // a folder in its place is EISDIR
    }
    if (QString reason = MakeFolders(path, 0777); !reason.isEmpty()) {
        return reason;
    }
    return TrialWriteProblem(path, bytes);
}

} // namespace

QString PlayerNameStore::FilePath() {
    const QString folder = ConfigFolder();
    if (folder.isEmpty()) {
        return {};
    }
    const QString app = QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size()));
    return folder + QLatin1Char('/') + app + QLatin1Char('/') + app + QStringLiteral(".ini");
}

// Only the player's own file is read: the name is the player's alone, so no other file (one
// beside the folder, or a system-wide default) has a say in it, and none can make a save look
// failed or a failed one look saved.
std::string PlayerNameStore::ReadPlayerName() const {
    // A file too large to be settings, or a name no player could have typed, is damage: it is
    // read as no name at all, and costs no more than a missing file.
    const QString path = FilePath();
    if (path.isEmpty() || TooLargeForSettings(path)) {
        return std::string(DefaultPlayerName);
    }
    const QSettings settings(path, QSettings::IniFormat);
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
    const QString path = FilePath();
    if (path.isEmpty()) {
        //: Why the name was not stored when the environment names no home folder.
        const QString reason = QCoreApplication::translate(
            "PlayerNameStore", "there is no home folder (HOME is not set)");
        return Unsaved(QStringLiteral("$HOME/.config/Pairlume/Pairlume.ini"), reason);
    }
    // Junk that large was never read, so the name alone replaces it. Nothing is lost at any
    // moment: without the file the name reads as the default, as it did with it.
    if (TooLargeForSettings(path)) {
        QFile junk(path);
        if (!junk.remove()) {
            return Unsaved(path, junk.errorString());
        }
    }
    const QFileInfo file(path);
    // The lock costs the player at most about a second in all, then the name is told unsaved.
    const QDeadlineTimer lockDeadline(1000);
    RemoveOwnerlessLocks(file);
    RemoveTrialFiles(file.filePath()); // left by a game killed during its trial write
    QSettings settings(path, QSettings::IniFormat);
    const QVariant before = settings.value(QLatin1String(Key));
    if (QString busy = LockProblem(path, lockDeadline); !busy.isEmpty()) {
        return Unsaved(path, busy);
    }
    settings.setValue(QLatin1String(Key), QString::fromStdString(name));
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        return {};
    }
    // The status keeps the first problem seen: a damaged file read before the write hides
    // whether the write went through, so the write is tried again to tell.
    const qint64 bytes = QFileInfo(path).size() + static_cast<qint64>(name.size()) + 1024;
    QString reason = WriteProblem(path, bytes);
    if (reason.isEmpty()) {
        if (settings.status() == QSettings::FormatError) {
            return {};
        }
        //: Why the name was not stored when the system gave no reason.
        reason =
            QCoreApplication::translate("PlayerNameStore", "the system refused to write the file");
    }
    // QSettings keeps the unsaved value in a cache shared by the whole program and would hand
    // it to the next reader as if it were stored: put back what the file holds.
    if (before.isValid()) {
        settings.setValue(QLatin1String(Key), before);
    } else {
        settings.remove(QLatin1String(Key));
    }
    return Unsaved(path, reason);
}

// Only "false" turns the sounds off: a missing, damaged or unknown value leaves them on.
bool PlayerNameStore::ReadSoundsOn() const {
    const QString path = FilePath();
    if (path.isEmpty() || TooLargeForSettings(path)) {
        return true;
    }
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(QLatin1String(SoundsKey)).toString().trimmed().toLower() !=
           QLatin1String("false");
}

bool PlayerNameStore::WriteSoundsOn(bool on) {
    const QString path = FilePath();
    if (path.isEmpty() || TooLargeForSettings(path)) {
        return false;
    }
    QSettings settings(path, QSettings::IniFormat);
    const QVariant before = settings.value(QLatin1String(SoundsKey));
    settings.setValue(QLatin1String(SoundsKey),
                      on ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        return true;
    }
    // Not kept: the shared cache must not hand the value on as if it were.
    if (before.isValid()) {
        settings.setValue(QLatin1String(SoundsKey), before);
    } else {
        settings.remove(QLatin1String(SoundsKey));
    }
    return false;
}

} // namespace pairlume
