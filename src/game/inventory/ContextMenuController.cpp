/*
 * Chooses the pop-up's rectangle: the assigned one, else its own.
 */
#include "game/inventory/ContextMenuController.h"

#include "engine/core/Transform.h"

engine::RectTransform* ContextMenuController::RectTransform() const {
    return _rectTransform ? _rectTransform.Get() : rectTransform();
}
