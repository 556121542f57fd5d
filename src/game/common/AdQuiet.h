#pragma once
#include "engine/core/Time.h"

// The moments after which no interstitial comes at once: an Apply, a purchase, a reward. The pacing holds
// back an ad it would show within kSeconds of the last such moment; the closing still counts towards the next
// one.
namespace AdQuiet {

inline constexpr float kSeconds = 5.0f;
inline float heldAt = -1.0f;

inline void Hold() {
    heldAt = engine::Time::unscaledTime;
}
// A new run holds nothing from the last one (the interstitial pacing calls this as it starts).
inline void Reset() {
    heldAt = -1.0f;
}
// A clock that started again holds nothing from before.
inline bool Holding() {
    const float now = engine::Time::unscaledTime;
    return heldAt >= 0.0f && now >= heldAt && now - heldAt < kSeconds;
}

} // namespace AdQuiet
