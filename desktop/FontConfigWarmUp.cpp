// Reading the system's font configuration ahead, while the application starts.
#include "desktop/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace pairlume {

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        // FcInit() keeps what it loads as the process's current configuration, which Qt's
        // font database then finds loaded. A failure here is met again, and reported, there.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the window's thread loads the configuration when it needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace pairlume
