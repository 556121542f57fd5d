#pragma once
#include "engine/core/Behaviour.h"

// Hands out every unlocked battle-pass reward not yet given, straight into the inventory.
class BattlePassRewardGive : public engine::Behaviour {
  public:
    void CheckAvailableReward();
};
