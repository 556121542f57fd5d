#pragma once
#include "engine/core/GameObject.h"

// Builds Canvas/ShopPanel: the coin balance and a grid with one ShopItem tile ("ShopItem_<id>") for every
// case and then every box of the catalogue.
engine::GameObject* BuildShopPanel(engine::GameObject* canvas);
