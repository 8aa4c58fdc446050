// Reading the system's font configuration ahead, while the application starts.
#pragma once

#include "desktop/WarmUpThread.h"

namespace pairlume {

// Loads fontconfig's configuration and font lists on a thread of its own. The first text the
// window lays out would otherwise load them on the window's thread: dozens of configuration
// files parsed and every font cache read, at every start. Started first thing in main(), it runs
// while the application connects to the display and loads its plugins.
//
// Wait() is called before the first text is laid out: a second thread asking fontconfig
// meanwhile would load its own copy of everything beside this one, and throw one away.
class FontConfigWarmUp : public WarmUpThread {
public:
    FontConfigWarmUp();
};

} // namespace pairlume
