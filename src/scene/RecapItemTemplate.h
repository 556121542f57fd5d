#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The opening recap's tile template ("recapItem"): one drop of a multiple opening.
inline constexpr float kRecapItemWidth = 270.0f;
inline constexpr float kRecapItemHeight = 262.0f;
std::unique_ptr<engine::GameObject> BuildRecapItem();
