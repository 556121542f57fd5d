#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The reward panel's row template ("rewardRow"): what arrived, its picture at the left, its name, and how
// many at the right.
inline constexpr float kRewardRowWidth = 760.0f;
inline constexpr float kRewardRowHeight = 140.0f;
std::unique_ptr<engine::GameObject> BuildRewardRow();
