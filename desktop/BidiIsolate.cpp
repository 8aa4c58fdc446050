// Text from outside the translation inside a translated sentence.
#include "desktop/BidiIsolate.h"

#include <QGuiApplication>

namespace pairlume {

QString IsolatedForLayout(const QString& text) {
    if (!QGuiApplication::isRightToLeft()) {
        return text;
    }
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace pairlume
