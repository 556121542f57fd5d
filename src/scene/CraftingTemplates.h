#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The crafting screen's tile ("craftingItem") and outcome row ("craftingOutcome") templates.
inline constexpr float kCraftingCellWidth = 192.0f;
inline constexpr float kCraftingCellHeight = 244.0f;
inline constexpr float kOutcomeWidth = 200.0f;
std::unique_ptr<engine::GameObject> BuildCraftingTile();
std::unique_ptr<engine::GameObject> BuildCraftingOutcome();
