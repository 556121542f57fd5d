#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The avatar choice's cell template ("avatar"): one round picture the player taps to wear.
inline constexpr float kAvatarCell = 210.0f;
std::unique_ptr<engine::GameObject> BuildAvatarTemplate();
