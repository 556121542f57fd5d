#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

// A container of stickers and charms.
struct Box {
    std::string boxId;
    std::string boxName;
    float price = 0;
    engine::Sprite sprite;
    std::string collectionId;
    std::string boxNameRus; // shown in Russian; when empty, Russian shows boxName
    std::string boxNameUkr; // shown in Ukrainian; when empty, Ukrainian shows boxName

    IV_JSON_FIELDS(boxId, boxName, price, sprite, collectionId, boxNameRus, boxNameUkr)
};

struct BoxDatabase {
    std::vector<Box> boxes;
    IV_JSON_FIELDS(boxes)
};
