#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace engine {
class BoxCollider;
class SpriteRenderer;
} // namespace engine

// A charm anchor inside a weapon model: a marker sprite and a collider that a press ray-cast hits.
class CharmPosition : public engine::Behaviour {
  public:
    engine::SpriteRenderer* point = nullptr;
    // The collider a press lands on; it takes presses only while the marker shows, so a hidden anchor never
    // catches a press meant for a sticker.
    engine::BoxCollider* pressArea = nullptr;
    // The anchor and its local position, raised when the player presses on the anchor.
    engine::Event<CharmPosition*, glm::vec3> OnObjectClicked;

    void TogglePoint(bool show);
    // The press on the anchor's collider, as the placement's ray cast reports it.
    void OnMouseDown();
};
