/*
 * Derives pass levels from a star count by integer arithmetic, counting negative stars as zero and
 * keeping no state.
 */
#include "game/progression/PassLevel.h"

#include <algorithm>
#include <climits>

namespace PassLevel {

int Level(int stars) {
    return std::max(stars, 0) / kStarsPerLevel + 1;
}

bool IsUnlocked(int rewardId, int stars) {
    return rewardId <= Level(stars);
}

float Fill(int stars) {
    return static_cast<float>(std::max(stars, 0) % kStarsPerLevel) / kStarsPerLevel;
}

int NextLevelStars(int stars) {
    // Widened before multiplying, since the next threshold can exceed an int. 25 stars is level 3,
    // which gives 30.
    long long next = static_cast<long long>(Level(stars)) * kStarsPerLevel;
    return static_cast<int>(std::min<long long>(next, INT_MAX));
}

int ShownLevel(int stars, int levels) {
    int level = Level(stars);
    return levels > 0 ? std::min(level, levels) : level;
}

} // namespace PassLevel
