// Opening a web address with the desktop's default handler.
#include "options/modMain.h"

#include <QDesktopServices>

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
    return QDesktopServices::openUrl(address);
}

} // namespace pairlume
