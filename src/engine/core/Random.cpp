/*
 * One 64-bit Mersenne Twister, created on first use and seeded from the system's random device,
 * serves the integer and the float draws alike. Reseeding it with InitState makes the draws that
 * follow repeatable.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the lower bound without a draw, so the generator's state
    // does not move. Range(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 2^24 + 1 evenly spaced steps so both bounds can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, steps);
    double t = static_cast<double>(dist(Engine())) / steps;
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}
void Random::InitState(std::uint64_t seed) {
    Engine().seed(seed);
}
void Random::Randomize() {
    Engine().seed(std::random_device{}());
}

} // namespace engine
