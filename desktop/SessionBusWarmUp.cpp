// Connecting to the desktop's session bus ahead, while the window is built.
#include "desktop/SessionBusWarmUp.h"

#include <QDBusConnection>

namespace pairlume {

// Qt makes the application's session bus connection at its first use; here that first use is on
// this thread, and the bridge and the reduced-motion reader find the connection made.
SessionBusWarmUp::SessionBusWarmUp() : WarmUpThread([] { QDBusConnection::sessionBus(); }) {}

} // namespace pairlume
