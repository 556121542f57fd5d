#include "game/customization/EventSystemExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/customization/ClickBlock.h"

namespace Utils {

bool EventSystemExtensions::CheckBlock(const engine::EventSystem* eventSystem) {
    if (!eventSystem) return false;
    // The logical screen is the canvas, so the pointer's screen position is also its canvas point.
    glm::vec2 at(engine::Input::mousePosition());
    for (const engine::RaycastResult& hit : eventSystem->RaycastAll(at))
        if (hit.gameObject && hit.gameObject->GetComponent<IClickBlock>()) return true;
    return false;
}

} // namespace Utils
