// The game's random source: a Mersenne Twister reseeded from the system clock at each new game.
#pragma once

#include "game/Ports.h"

#include <random>

namespace pairlume {

class ClockSeededRandom final : public RandomSource {
public:
    void SeedFromClock() override;
    double NextUniform() override;

private:
    std::mt19937_64 engine_{};
};

} // namespace pairlume
