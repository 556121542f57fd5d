#pragma once
#include "engine/prefs/PlayerPrefs.h"

#include <climits>
#include <string>

// Counters kept in the store only ever grow by small steps; a damaged value at the edge of the range stays
// there instead of wrapping round to a negative count.
inline int CountUp(int value, int by = 1) {
    long long sum = static_cast<long long>(value) + by;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// Reads an integer preference (0 when absent), adds one and writes it back.
inline void CountUpPref(const std::string& key) {
    engine::PlayerPrefs::SetInt(key, CountUp(engine::PlayerPrefs::GetInt(key, 0)));
}
