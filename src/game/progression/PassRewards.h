#pragma once
#include "game/data/ItemType.h"
#include "game/progression/Reward.h"

#include <string>
#include <vector>

// Hands out the battle pass's rewards: every unlocked level's free reward, and its gold reward while the gold
// pass is owned, each once. The taken marker and the reward reach the store in one save, so a crash can
// neither pay a reward twice nor lose it.
namespace PassRewards {

// One thing a reward put into the inventory or the balance.
struct Given {
    int level = 0;
    bool gold = false;
    RewardBattleType type = RewardBattleType::RandomCase;
    ItemType itemType = ItemType::Case; // meaningless for coins
    std::string itemId;                 // empty for coins
    int coins = 0;
};

// Why a reward of this kind and value cannot be given from the current catalogue (an amount that is not a
// decimal integer, a container that names nothing or holds no weapon, an empty pool); empty when it can.
std::string Problem(RewardBattleType type, const std::string& value, bool goldTrack);

// The marker key of a reward list entry on either track.
std::string MarkerKey(int listIndex, bool gold);

// Gives every unlocked reward not yet given, in level order, stopping at the first locked level. A reward
// that cannot be given is skipped with a log line and left unmarked.
std::vector<Given> GiveAvailable();

} // namespace PassRewards
