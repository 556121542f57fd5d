#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The rank strip's segment template ("fragment"): one rank on the progress bar, its emblem, name and
// threshold above the bar, its prize and the player's progress below.
inline constexpr float kRankSegmentHeight = 760;
std::unique_ptr<engine::GameObject> BuildRankFragment();
