#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The settings' interface size: a smaller and a larger step either side of the size it shows ("120 %"); each
// step takes effect at once and is stored. Each button is off at its end of the range.
class UiScaleStepper : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> _lessButton, _moreButton;
    engine::Ref<engine::Text> _valueText;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Step(int steps);
    void Show();
};
