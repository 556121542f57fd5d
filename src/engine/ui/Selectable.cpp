/*
 * Keeps the pressed, hovered and interactable state of a control and shows it as a tint on the
 * target graphic. Each method that changes a flag calls UpdateTint afterwards, which picks one
 * colour from all three.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    GameObject* go = gameObject();
    return interactable_ && go && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(go);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    UpdateTint();
}

// Does not ask IsInteractable, so a control switched off during a press is still released.
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::SetHovered(bool value) {
    hovered_ = value;
    UpdateTint();
}

void Selectable::Awake() {
    // An authored control usually tints the image on its own object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    UpdateTint();
}

// The order of the tests is the priority: disabled, pressed, hovered, normal. It reads
// interactable_ alone, so an enclosing canvas group does not alter the tint.
void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable_)
        g->tint = colors.disabledColor;
    else if (pressed_)
        g->tint = colors.pressedColor;
    else if (hovered_)
        g->tint = colors.highlightedColor;
    else
        g->tint = colors.normalColor;
}

} // namespace engine
