// Opening a web address with the desktop's default handler.
#include "options/modMain.h"

#include "desktop/ScreenReaders.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace pairlume {

QUrl MakerWebAddress() {
    return QUrl(QStringLiteral(PAIRLUME_MAKER_URL));
}

bool OpenWithShell(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    // The desktop's opener is started here, as Qt would start it, but with the environment the
    // game was started with: Qt hands on the game's own, accessibility switch included.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(address); // Qt then tries $BROWSER and known browsers
    }
    QProcess process;
    process.setProgram(opener);
    process.setArguments({QString::fromLatin1(address.toEncoded())});
    process.setProcessEnvironment(EnvironmentAtStart());
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace pairlume
