#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class DynamicPlayer;

// Shows the control panel that fits the player's set: part buttons or layer sliders, or an error.
class SetupControls : public engine::Behaviour {
  public:
    engine::Ref<DynamicPlayer> dynamicPlayer;
    engine::Ref<engine::GameObject> layersPanel;
    engine::Ref<engine::GameObject> partsPanel;
    engine::Ref<engine::GameObject> errorPanel;
    engine::Ref<engine::GameObject> introPanel;

    void Setup();

  protected:
    void Start() override { Setup(); }
};
