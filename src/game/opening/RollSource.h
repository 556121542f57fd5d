#pragma once
#include "engine/core/Random.h"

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
