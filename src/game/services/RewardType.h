#pragma once
#include <cstdint>

// What a ready-made ad button pays for a watched ad.
enum class RewardType : std::int32_t { Coins = 0, Gift = 1 };
