// Being there for a screen reader that starts after the game.
#include "desktop/ScreenReaders.h"

#include <QByteArray>
#include <QtGlobal>

namespace pairlume {

namespace {

constexpr char AlwaysOn[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

// Whether the game set the switch itself. It stays set in the game for good: Qt reads it when
// the accessibility bus appears, which may be long after start-up.
bool setHere = false;

} // namespace

void PublishToScreenReadersFromTheStart() {
    // Qt asks only whether the variable is set, so a value already there is left alone.
    setHere = !qEnvironmentVariableIsSet(AlwaysOn);
    if (setHere) {
        qputenv(AlwaysOn, QByteArrayLiteral("1"));
    }
}

QProcessEnvironment EnvironmentAtStart() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (setHere) {
        environment.remove(QLatin1String(AlwaysOn));
    }
    return environment;
}

} // namespace pairlume
