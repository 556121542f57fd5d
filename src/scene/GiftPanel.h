#pragma once
#include "engine/core/GameObject.h"

// Builds Canvas/GiftPanel, the welcome gift overlay: "OpenButton" opens the starting gift at once,
// "LaterButton" leaves it in the inventory.
engine::GameObject* BuildGiftPanel(engine::GameObject* canvas);
