#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/SoundType.h"

namespace engine {
class Button;
}

// A toggle of the settings screen for sound effects or music; its look shows whether the switch is on.
class SoundButton : public engine::Behaviour {
  public:
    SoundType _soundType = SoundType::Sound;
    engine::Ref<engine::Button> _button;
    engine::Sprite _activeSprite;
    engine::Sprite _unActiveSprite;

    void UpdateSprite();
    // Flips the switch, then clicks: switching effects on is heard at once, switching them off is not.
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
