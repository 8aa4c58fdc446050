// The game's own random source: draws in [0, 1) spread evenly over the six faces, and a fresh
// stream from every seeding, so that no two deals come out the same.
#include "game/ClockSeededRandom.h"
#include "game/Constants.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace pairlume::testing {
namespace {

std::vector<double> Draws(RandomSource& random, int count) {
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.NextUniform());
    }
    return draws;
}

// Seedings a moment apart, as two deals are at the quickest.
void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(ClockSeededRandomTest, DrawsLieInTheUnitIntervalAndFallEvenlyOnEveryFace) {
    ClockSeededRandom random;
    random.SeedFromClock();
    constexpr int Count = 120000;
    std::array<int, FaceCount> perFace{};
    double sum = 0.0;
    for (int i = 0; i < Count; ++i) {
        const double draw = random.NextUniform();
        ASSERT_GE(draw, 0.0) << "draw " << i;
        ASSERT_LT(draw, 1.0) << "draw " << i;
        sum += draw;
        ++perFace.at(static_cast<std::size_t>(draw * FaceCount));
    }
    // Bounds at five standard deviations: a fair source fails one run in a million or so, while
    // a face drawn 3% too often or too seldom fails every time.
    // The mean of n uniform draws varies by sqrt(1/12/n), about 0.00083.
    EXPECT_NEAR(sum / Count, 0.5, 5 * std::sqrt(1.0 / 12 / Count));
    // A face's count is binomial: 20000 expected, with a standard deviation of sqrt(n p (1-p)),
    // about 129.
    const double p = 1.0 / FaceCount;
    const double faceBound = 5 * std::sqrt(Count * p * (1 - p));
    for (std::size_t face = 0; face < perFace.size(); ++face) {
        EXPECT_NEAR(perFace[face], Count * p, faceBound) << "face " << face + 1;
    }
}

TEST(ClockSeededRandomTest, EverySeedingStartsADifferentStream) {
    ClockSeededRandom first;
    ClockSeededRandom second;
    first.SeedFromClock();
    const std::vector<double> firstStream = Draws(first, 16);
    Pause();
    second.SeedFromClock();
    EXPECT_NE(Draws(second, 16), firstStream) << "two sources seeded a moment apart";

    // Seeding the same source again, as each new game does, starts another stream.
    Pause();
    first.SeedFromClock();
    const std::vector<double> reseeded = Draws(first, 16);
    EXPECT_NE(reseeded, firstStream) << "the same source seeded again";
    Pause();
    first.SeedFromClock();
    EXPECT_NE(Draws(first, 16), reseeded) << "the same source seeded a third time";
}

} // namespace
} // namespace pairlume::testing
