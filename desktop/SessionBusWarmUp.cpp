// Connecting to the desktop's session bus ahead, while the window is built.
#include "desktop/SessionBusWarmUp.h"

#include <QDBusConnection>

namespace pairlume {

// Qt keeps the connection for the application, connected or not: without a bus, the bridge and
// the reduced-motion reader find out here instead of trying again.
SessionBusWarmUp::SessionBusWarmUp() : WarmUpThread([] { QDBusConnection::sessionBus(); }) {}

} // namespace pairlume
