/*
 * Forwards the call to PassRewards::GiveAvailable and keeps no state of its own.
 */
#include "game/progression/BattlePassRewardGive.h"

#include "game/progression/PassRewards.h"

void BattlePassRewardGive::CheckAvailableReward() {
    PassRewards::GiveAvailable();
}
