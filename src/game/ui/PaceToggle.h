#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// A toggle of the settings screen for fast or skipped openings; its label reads On or Off.
class PaceToggle : public engine::Behaviour {
  public:
    bool _skip = false; // the skip switch, else the fast one
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _label;

    bool IsOn() const;
    void UpdateLabel();
    // Flips the switch, stores it and clicks.
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
