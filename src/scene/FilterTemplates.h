#pragma once
#include "engine/core/GameObject.h"

#include <memory>

// The filter panel's entry ("filterItem") and chosen-filter chip ("selectedItem") templates.
std::unique_ptr<engine::GameObject> BuildFilterEntry();
std::unique_ptr<engine::GameObject> BuildSelectedChip();
