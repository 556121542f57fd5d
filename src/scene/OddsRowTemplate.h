#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The odds list's row template ("oddsRow"): one tier or item with its chance.
inline constexpr float kOddsRowWidth = 900.0f;
inline constexpr float kOddsRowHeight = 116.0f;
std::unique_ptr<engine::GameObject> BuildOddsRow();
