#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its listeners when it is clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UnityEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks it as the player would, if it is interactable; returns whether onClick ran.
    bool Press();
};

} // namespace engine
