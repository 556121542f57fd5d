#pragma once
#include "engine/core/World.h"

// Builds the game's one scene into a fresh world: the root "Canvas" with the navigation hub on it and every
// panel and overlay as a direct child named after the hub's field (InventoryPanel shown, the rest hidden;
// overlays after panels), the sound controller with its effect pool, the music source and the event system.
// The start-up hooks must have run.
void BuildGameScene(engine::World& world);
