#include "game/customization/UIPositionAdjuster.h"

#include "engine/core/Transform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Inventory {

void UIPositionAdjuster::SetInspected(bool inspected) {
    (void)inspected;
    // Opening above or below the tile by its height on the screen put the lowest row's menu over the tile
    // above it, where it read as that item's menu; the tile's own rectangle always has room for it.
    if (_rectTransform) _rectTransform->anchoredPosition = glm::vec2(0, 0);
    if (!_layoutGroup) return;
    _layoutGroup->spacing = 0.0f;
    _layoutGroup->reverseArrangement = true;
    _layoutGroup->childAlignment = engine::TextAnchor::LowerCenter;
}

} // namespace Inventory
