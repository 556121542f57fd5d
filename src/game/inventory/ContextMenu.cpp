#include "game/inventory/ContextMenu.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/inventory/ContextMenuController.h"

void ContextMenu::OnPointerDown(const engine::PointerEventData& data) {
    ContextMenuController* controller = _contextMenuController.Get();
    engine::Debug::Log("Click " + (controller ? controller->name() : std::string("(no pop-up)")));
    if (!controller) return;
    engine::RectTransform* rect = controller->RectTransform();
    if (!rect) return;
    glm::vec2 size = rect->size() * glm::vec2(rect->lossyScale());
    // The pop-up's pivot is its centre: half its size right of and below the pointer puts its corner there.
    rect->SetPosition({data.position.x + size.x / 2, data.position.y - size.y / 2, 0});
    controller->gameObject()->SetActive(true);
}
