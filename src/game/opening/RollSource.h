#pragma once
#include "engine/core/Random.h"

#include <cstdint>

// Where the drop roll takes its whole-number draws from: [minInclusive, maxExclusive).
// The game uses engine::Random; tests script the draws.
class RollSource {
  public:
    virtual ~RollSource() = default;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

class EngineRollSource final : public RollSource {
  public:
    int Range(int minInclusive, int maxExclusive) override {
        return engine::Random::Range(minInclusive, maxExclusive);
    }
    static EngineRollSource& Instance() {
        static EngineRollSource source;
        return source;
    }
};

// A fixed sequence of its own for looks that must not move the game's random source, such as the strip a
// container shows before it is opened: the same seed gives the same draws.
class LookRollSource final : public RollSource {
  public:
    explicit LookRollSource(std::uint64_t seed) : state_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        // splitmix64: small, fast and well spread for a handful of draws.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(z % span);
    }

  private:
    std::uint64_t state_;
};
