// The stored player name.
#include "options/PlayerNameStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QVariant>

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

} // namespace

std::string PlayerNameStore::ReadPlayerName() const {
    const QSettings settings = OpenSettings();
    const QVariant value = settings.value(QLatin1String(Key));
    if (!value.isValid()) {
        return std::string(DefaultPlayerName);
    }
    // A hand-edited file may hold an unquoted name with commas, which the INI reader splits.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    }
    return value.toString().toStdString();
}

void PlayerNameStore::WritePlayerName(const std::string& name) {
    QSettings settings = OpenSettings();
    RemoveOwnerlessLocks(settings.fileName());
    settings.setValue(QLatin1String(Key), QString::fromStdString(name));
    settings.sync();
}

} // namespace pairlume
