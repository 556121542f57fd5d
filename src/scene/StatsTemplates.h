#pragma once
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"

#include <memory>

// The statistics screen's tiles: a container's line ("statsRow") and a tier's pair of bars ("tierBar").
std::unique_ptr<engine::GameObject> BuildStatsRow();
std::unique_ptr<engine::GameObject> BuildTierBar();

inline constexpr float kStatsRowWidth = 940.0f;
inline constexpr float kStatsRowHeight = 110.0f;
inline constexpr float kTierBarWidth = 118.0f;
inline constexpr float kTierBarHeight = 430.0f;
// The odds' bar: a pale ghost beside the tier-coloured bar of what dropped.
inline const engine::Color kOddsBarColor{1.0f, 1.0f, 1.0f, 0.22f};
