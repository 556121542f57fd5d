#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/SoundType.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

// A volume slider of the settings screen for effects or music, 0 to 100 %, beside the on/off switch; the
// value reaches the store when the screen closes.
class VolumeSlider : public engine::Behaviour {
  public:
    SoundType _soundType = SoundType::Sound;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _valueText; // "80 %"

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(int percent);
};
