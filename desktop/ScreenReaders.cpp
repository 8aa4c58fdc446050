#include "desktop/ScreenReaders.h"

#include <QByteArray>
#include <QtGlobal>

namespace pairlume {

void PublishToScreenReadersFromTheStart() {
    // Qt asks only whether the variable is set, so a value already there is left alone.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
    }
}

} // namespace pairlume
