#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tints for the states of a control, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.88f, 0.88f, 0.88f, 1.0f}; // under the mouse
    Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls a pointer can press and that can be switched off (interactable).
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, enabled, active and not switched off by an enclosing canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // Called by the event system when the mouse comes over this control or leaves it.
    void SetHovered(bool value);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // Called by the event system when this control gains or loses the selection.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace engine
