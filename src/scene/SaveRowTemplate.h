#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The saves list's row template ("saveRow"): one backup or the live save, with its restore button.
inline constexpr float kSaveRowWidth = 900.0f;
inline constexpr float kSaveRowHeight = 130.0f;
std::unique_ptr<engine::GameObject> BuildSaveRow();
