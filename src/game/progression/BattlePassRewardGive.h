#pragma once
#include "engine/core/Behaviour.h"

// Hands out every unlocked battle-pass reward not yet given, straight into the inventory, and shows on the
// reward panel what they gave.
class BattlePassRewardGive : public engine::Behaviour {
  public:
    void CheckAvailableReward();
    // The same for a screen without the component (the inventory).
    static void GiveAndReveal();
};
