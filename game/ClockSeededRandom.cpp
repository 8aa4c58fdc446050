// The game's random source.
#include "game/ClockSeededRandom.h"

#include <chrono>

namespace pairlume {

void ClockSeededRandom::SeedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937_64::result_type>(now));
}

double ClockSeededRandom::NextUniform() {
    // The top 53 bits scaled by 2^-53: exactly uniform on a grid in [0, 1) and never 1.0, which
    // std::generate_canonical does not promise on every library.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace pairlume
