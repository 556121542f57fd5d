#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

enum class RewardRankType { RandomCase = 0, Gold = 1, Gift = 2, Weapon = 3 };

// One step of the rank ladder; rankName doubles as the preference key of its collected prize.
struct Rank {
    std::string rankId;
    std::string rankName;
    int points = 0; // reached when the player's points are at least this
    int reward = 0; // cases, coins, gifts, or the prize weapon's id, by type
    RewardRankType type = RewardRankType::RandomCase;
    engine::Sprite sprite;
    engine::Sprite gradSprite;
    std::string rankNameRus; // shown in Russian; when empty, Russian shows rankName
    std::string rankNameUkr; // shown in Ukrainian; when empty, Ukrainian shows rankName

    IV_JSON_FIELDS(rankId, rankName, points, reward, type, sprite, gradSprite, rankNameRus, rankNameUkr)
};

struct RankDatabase {
    std::vector<Rank> ranks;
    IV_JSON_FIELDS(ranks)
};
