#pragma once
#include "engine/core/GameObject.h"

// The crafting screen "CraftingPanel": the grid of candidate skins with check marks, the 10/10 counter, the
// Craft button and what the ten can become. Registers the tile and outcome templates.
engine::GameObject* BuildCraftingPanel(engine::GameObject* canvas);
void RegisterCraftingTemplates();
