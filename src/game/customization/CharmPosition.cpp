/*
 * Switches an anchor's marker and its collider on or off together, and passes a press on as an
 * event carrying the anchor's local position.
 */
#include "game/customization/CharmPosition.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

void CharmPosition::TogglePoint(bool show) {
    if (point) point->SetEnabled(show);
    if (pressArea) pressArea->SetEnabled(show);
}

void CharmPosition::OnMouseDown() {
    OnObjectClicked.Raise(this, transform()->localPosition());
}
