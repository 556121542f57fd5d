#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"
#include "game/data/ItemType.h"

#include <string>
#include <vector>

// One possible content of a gift opening.
struct Gift {
    std::string giftName;
    std::string rarityId;
    std::string itemId;
    ItemType itemType = ItemType::Weapon;
    float price = 0;
    std::string collectionId;
    engine::Sprite sprite;
    std::string giftNameRus; // shown in Russian; when empty, Russian shows giftName
    std::string giftNameUkr; // shown in Ukrainian; when empty, Ukrainian shows giftName

    IV_JSON_FIELDS(giftName, rarityId, itemId, itemType, price, collectionId, sprite, giftNameRus,
                   giftNameUkr)
};

struct GiftDatabase {
    std::vector<Gift> gifts;
    IV_JSON_FIELDS(gifts)
};
