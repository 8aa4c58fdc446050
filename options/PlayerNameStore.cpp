// The stored player name.
#include "PlayerNameStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace pairlume {

namespace {

constexpr auto Key = "Settings/PlayerName";

QSettings OpenSettings() {
    const QString app = QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size()));
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app);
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
    settings.setValue(QLatin1String(Key), QString::fromStdString(name));
    settings.sync();
}

} // namespace pairlume
