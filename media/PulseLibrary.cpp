// Loading libpulse at run time.
#include "media/PulseLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace pairlume {

namespace {

PulseFunctions functions;

bool Load() {
    // The library's run-time name, as the package libpulse0 installs it.
    void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "Pairlume: %s\n", dlerror());
        return false;
    }
    // Kept loaded for the program's life: its threads and callbacks may run until the end.
    bool found = true;
#define PAIRLUME_PULSE_FIND(name)                                                                  \
    functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(library, #name));            \
    found = found && functions.name != nullptr;
    PAIRLUME_PULSE_FUNCTIONS(PAIRLUME_PULSE_FIND)
#undef PAIRLUME_PULSE_FIND
    if (!found) {
        std::fprintf(stderr, "Pairlume: libpulse.so.0 lacks a function the game needs\n");
    }
    return found;
}

} // namespace

bool LoadPulse() {
    static const bool loaded = Load();
    return loaded;
}

const PulseFunctions& Pulse() {
    return functions;
}

} // namespace pairlume
