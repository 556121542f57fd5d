#pragma once
#include "engine/core/GameObject.h"

// The filter panel "FilterPanel": tier, collection and category entries, the name field, the chosen filters'
// chips and the Reset and Apply buttons. Registers the entry and chip templates.
engine::GameObject* BuildFilterPanel(engine::GameObject* canvas);
void RegisterFilterTemplates();
