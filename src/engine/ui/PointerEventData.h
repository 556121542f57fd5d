#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;
class Graphic;

// One hit of a UI ray cast.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    explicit operator bool() const { return gameObject != nullptr; }
};

// What a handler learns about the pointer event it receives. Positions are canvas pixels.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    GameObject* pointerPress = nullptr; // the object that received the pointer-down
    GameObject* pointerDrag = nullptr;  // the object that receives drag events
    InputButton button = InputButton::Left;
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this in OnInitializePotentialDrag to start dragging at once.
    mutable bool useDragThreshold = true;
};

} // namespace engine
