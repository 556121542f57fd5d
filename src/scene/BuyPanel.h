#pragma once
#include "engine/core/GameObject.h"

// Builds the buy overlay Canvas/BuyPanel with its ShopController (handed to the hub) and, after it, the
// Canvas/AddMoneyPanel overlay shown when a purchase is refused.
engine::GameObject* BuildBuyPanel(engine::GameObject* canvas);
