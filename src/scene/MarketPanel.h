#pragma once
#include "engine/core/GameObject.h"

// The market screen "MarketPanel": sort buttons, the filter button, active-filter chips and the list of every
// sellable record. Registers the row and chip templates.
engine::GameObject* BuildMarketPanel(engine::GameObject* canvas);
void RegisterMarketTemplates();
