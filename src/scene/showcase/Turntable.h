#pragma once
#include "engine/core/Behaviour.h"

namespace scene {

// Turns its object about the vertical axis at a steady rate, in game time.
class Turntable : public engine::Behaviour {
  public:
    float degreesPerSecond = 30.0f;

  protected:
    void Update() override;

  private:
    float angle_ = 0.0f;
};

} // namespace scene
