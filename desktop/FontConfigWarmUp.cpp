// Reading the system's font configuration ahead, while the application starts.
#include "desktop/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace pairlume {

// FcInit() keeps what it loads as the process's current configuration, which Qt's font database
// then finds loaded. A failure here is met again, and reported, there.
FontConfigWarmUp::FontConfigWarmUp() : WarmUpThread([] { FcInit(); }) {}

} // namespace pairlume
