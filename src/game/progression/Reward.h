#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

// The kind of a battle-pass reward and how its value string reads.
enum class RewardBattleType {
    RandomCase = 0,
    RandomBox = 1,
    BattleCase = 2,
    BattleBox = 3,
    Gold = 4,
    Case = 5
};

// One level of the battle pass with its free and gold rewards; an empty value means no reward on that track.
struct Reward {
    int id = 0; // the level number, from 1
    std::string reward;
    std::string rewardGold;
    RewardBattleType rewardType = RewardBattleType::RandomCase;
    RewardBattleType rewardGoldType = RewardBattleType::RandomCase;
    engine::Sprite rewardSprite;
    engine::Sprite rewardGoldSprite;

    IV_JSON_FIELDS(id, reward, rewardGold, rewardType, rewardGoldType, rewardSprite, rewardGoldSprite)
};

struct RewardDatabase {
    std::vector<Reward> rewards;
    IV_JSON_FIELDS(rewards)
};
