#pragma once
#include "engine/core/GameObject.h"

// The inventory grid's authored layout.
struct InventoryLayout {
    // Three columns beside the main menu's tab column on a portrait screen.
    static constexpr float kCellWidth = 292.0f;
    static constexpr float kCellHeight = 404.0f;
    static constexpr float kSpacing = 12.0f;
    static constexpr int kColumns = 3;
    static constexpr float kMenuButtonWidth = 272.0f;
    static constexpr float kMenuButtonHeight = 60.0f; // five buttons stack inside a tile
};

// Builds Canvas/InventoryPanel: the coin balance, the count and the two sort buttons, the scrolling grid, the
// sell-all button, the navigation bar and the two sell confirmations; registers the tile template
// "GameItems/inventoryItem" and its parts (scene/InventoryTileTemplate.h).
engine::GameObject* BuildInventoryPanel(engine::GameObject* canvas);
