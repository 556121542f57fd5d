#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace WeaponCustomization {

// A charm hung on a weapon model swings from its ring like a pendulum when the model is turned, and
// settles hanging straight down. Only its rotation changes; its saved position stays where it was hung.
class CharmSwing : public engine::Behaviour {
  public:
    float length = 0.06f;   // from the ring to the charm's middle, world units
    float gravity = 9.81f;  // world units per second squared
    float damping = 2.2f;   // the share of the swing lost per second, as a rate
    float maxAngle = 75.0f; // degrees from hanging straight down

    // Hangs the charm straight down at once, with no swing left.
    void Settle();
    // Degrees between the charm's hanging axis and straight down.
    float SwingAngle() const;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    glm::vec3 bob_{0.0f}, previousBob_{0.0f};
    glm::vec3 hungAt_{0.0f};
    bool settled_ = false;
};

} // namespace WeaponCustomization
