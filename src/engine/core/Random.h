#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's single uniform source: integers from [a, b), floats from [a, b].
class Random {
  public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static void InitState(std::uint64_t seed);
    static void Randomize();
    static std::mt19937_64& Engine();
};

} // namespace engine
