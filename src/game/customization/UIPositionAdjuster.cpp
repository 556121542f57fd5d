#include "game/customization/UIPositionAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Inventory {

float UIPositionAdjuster::ScreenHeight() const {
    glm::vec3 world = transform()->position();
    // UI world space is already the logical screen; only a 3D object goes through the camera.
    if (gameObject()->rectTransform()) return world.y;
    if (engine::Camera* camera = engine::Camera::main()) return camera->WorldToScreenPoint(world).y;
    return world.y;
}

void UIPositionAdjuster::SetInspected(bool inspected) {
    (void)inspected;
    const int half = engine::Screen::height / 2;
    bool lowerHalf = ScreenHeight() < static_cast<float>(half);
    if (_rectTransform) _rectTransform->anchoredPosition = lowerHalf ? glm::vec2(0, 75) : glm::vec2(0, 0);
    if (!_layoutGroup) return;
    _layoutGroup->spacing = lowerHalf ? -120.0f : 0.0f;
    _layoutGroup->reverseArrangement = !lowerHalf;
    _layoutGroup->childAlignment =
        lowerHalf ? engine::TextAnchor::UpperCenter : engine::TextAnchor::LowerCenter;
}

} // namespace Inventory
