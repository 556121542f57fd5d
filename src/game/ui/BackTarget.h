#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class World;
} // namespace engine

// Marks an overlay that the back key (Escape, a phone's back button) closes while it is shown, by pressing
// its close button as a tap would. An overlay without one (an agreement, a reward that must be collected)
// holds the back key: nothing under it reacts.
class BackTarget : public engine::Behaviour {
  public:
    engine::Button* close = nullptr;

    // The shown target drawn above every other one (higher drawing layer, then later in the tree), or null.
    static BackTarget* Topmost(const engine::World& world);
    // Presses the close button; false when the overlay has none that can be pressed now.
    bool Close();

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    bool revealPending_ = false;
};
