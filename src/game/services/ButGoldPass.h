#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

// The button that unlocks the gold pass for one watched rewarded ad; hidden once the pass is owned.
class ButGoldPass : public engine::Behaviour {
  public:
    engine::Button* _buyButton = nullptr;

    // What the rewarded ad's completion does: the pass is owned from now on and the screen refreshes.
    static void UnlockGoldPass();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Buy();
};
