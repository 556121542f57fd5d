#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

// An ad button that says so while no rewarded ad is loaded: it takes no taps and shows "Ad loading…" in place
// of its caption, and takes taps with its caption again in the frame an ad has loaded.
class RewardedReadyGate : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _caption; // what the button says when an ad is ready
    engine::Ref<engine::GameObject> _loading; // what it says meanwhile

    bool ready() const { return shown_ == 1; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Show(bool ready);
    int shown_ = -1; // -1 until shown once, then 0 or 1
};
