#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The market's row ("marketScrollItem") and active-filter chip ("filterMarketItem") templates.
inline constexpr float kMarketRowWidth = 1020.0f;
inline constexpr float kMarketRowHeight = 176.0f;
std::unique_ptr<engine::GameObject> BuildMarketRow();
std::unique_ptr<engine::GameObject> BuildFilterMarketChip();
