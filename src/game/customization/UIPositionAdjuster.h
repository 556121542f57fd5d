#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
class VerticalLayoutGroup;
} // namespace engine

namespace Inventory {

// On an inventory tile's context menu: lays the menu's buttons over the tile itself, stacked up from its
// foot, so a menu never covers a neighbouring tile, whichever row the tile is in.
class UIPositionAdjuster : public engine::Behaviour {
  public:
    engine::RectTransform* _rectTransform = nullptr; // the menu's rectangle
    engine::VerticalLayoutGroup* _layoutGroup = nullptr;

    // The tile calls this when it is tapped; the argument is not used.
    void SetInspected(bool inspected);
};

} // namespace Inventory
