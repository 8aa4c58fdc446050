// Connecting to the desktop's session bus ahead, while the window is built.
#include "desktop/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <system_error>

namespace pairlume {

SessionBusWarmUp::SessionBusWarmUp() {
    try {
        // Qt keeps the connection for the application, connected or not: without a bus, the
        // bridge and the reduced-motion reader find out here instead of trying again.
        thread_ = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first one to need the bus connects on its own thread.
    }
}

SessionBusWarmUp::~SessionBusWarmUp() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace pairlume
