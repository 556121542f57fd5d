#pragma once
#include "engine/core/GameObject.h"

#include <string>

// A titled panel for a screen that is not built yet, with a back button ("TopBar/BackButton") to the
// inventory, so that every hub operation has a panel to show.
engine::GameObject* BuildPlaceholderPanel(engine::GameObject* canvas, const std::string& name,
                                          const std::string& title);

// The inventory's stand-in until the inventory screen is built: a column of buttons that open the other
// screens ("ShopButton", "SettingsButton", ...), so the hub can be walked from the start screen.
engine::GameObject* BuildInventoryPlaceholder(engine::GameObject* canvas);
