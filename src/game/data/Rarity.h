#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

// One rarity tier; the list runs from the most common tier to the rarest.
struct Rarity {
    std::string chanceId;
    std::string chanceName;
    float chanceCase = 0;
    float chanceBox = 0;
    float chanceSticker = 0;
    float chanceFragment = 0;
    engine::Color chanceColor;
    engine::Sprite gradientSprite;
    engine::Sprite bgSprite;
    std::string chanceNameRus; // shown in Russian; when empty, Russian shows chanceName
    std::string chanceNameUkr; // shown in Ukrainian; when empty, Ukrainian shows chanceName

    IV_JSON_FIELDS(chanceId, chanceName, chanceCase, chanceBox, chanceSticker, chanceFragment, chanceColor,
                   gradientSprite, bgSprite, chanceNameRus, chanceNameUkr)
};

struct RarityDatabase {
    std::vector<Rarity> rarities;
    IV_JSON_FIELDS(rarities)
};
