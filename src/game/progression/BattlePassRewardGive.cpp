/*
 * Takes a snapshot before handing out rewards, so ShowSince can tell what they added; nothing
 * given, nothing shown.
 */
#include "game/progression/BattlePassRewardGive.h"

#include "game/progression/PassRewards.h"
#include "game/progression/RewardReveal.h"

void BattlePassRewardGive::CheckAvailableReward() {
    GiveAndReveal();
}

void BattlePassRewardGive::GiveAndReveal() {
    RewardReveal::Snapshot before = RewardReveal::Take();
    if (!PassRewards::GiveAvailable().empty()) RewardReveal::ShowSince(before);
}
