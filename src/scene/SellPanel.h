#pragma once
#include "engine/core/GameObject.h"

class InventoryHandler;

// Builds the inventory's sale confirmation, InventoryPanel/SellPanel: the weapon, its market price and what
// the player receives, the sell and cancel buttons; hands them to the inventory's handler.
void BuildInventorySellPanel(engine::GameObject* inventoryPanel, InventoryHandler* handler);

// Builds the inventory's sell-all confirmation, InventoryPanel/SellAllItemPanel, and returns it hidden.
engine::GameObject* BuildInventorySellAllPanel(engine::GameObject* inventoryPanel);
