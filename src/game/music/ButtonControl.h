#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class DynamicPlayer;

// A part button: switches the player to its channel; the button of the part being heard is disabled.
class ButtonControl : public engine::Behaviour {
  public:
    int channelID = 0;
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<DynamicPlayer> dynamicPlayer;
    engine::Ref<engine::Button> myButton;

    void SwitchToPart();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void CheckButtonState();
};
