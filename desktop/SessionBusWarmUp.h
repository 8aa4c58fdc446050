// Connecting to the desktop's session bus ahead, while the window is built.
#pragma once

#include "desktop/WarmUpThread.h"

namespace pairlume {

// Connects the application to the session bus on a thread of its own. The window's first control
// starts Qt's accessibility bridge, which asks the session bus whether an accessibility bus is
// there; connecting first (authenticating, saying hello) would otherwise hold the window's thread
// for several milliseconds. Made just after the application object; the connection it makes is
// the one the whole application then shares.
class SessionBusWarmUp : public WarmUpThread {
public:
    SessionBusWarmUp();
};

} // namespace pairlume
