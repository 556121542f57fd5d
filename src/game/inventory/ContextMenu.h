#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

class ContextMenuController;

// A press on this object shows its pop-up with the pop-up's top-left corner at the pointer. Nothing hides
// the pop-up again; whatever it offers does.
class ContextMenu : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    engine::Ref<ContextMenuController> _contextMenuController;

    void OnPointerDown(const engine::PointerEventData& data) override;
};
