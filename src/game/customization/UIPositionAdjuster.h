#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
class VerticalLayoutGroup;
} // namespace engine

namespace Inventory {

// On an inventory tile's context menu: opens the menu below a tile in the lower half of the screen and
// above one in the upper half, so the menu always stays on screen.
class UIPositionAdjuster : public engine::Behaviour {
  public:
    engine::RectTransform* _rectTransform = nullptr; // the menu's rectangle
    engine::VerticalLayoutGroup* _layoutGroup = nullptr;

    // The tile calls this when it is tapped; the argument is not used.
    void SetInspected(bool inspected);
    // The screen height of this object in logical pixels, as the main camera sees it.
    float ScreenHeight() const;
};

} // namespace Inventory
