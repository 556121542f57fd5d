#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

struct Collection {
    std::string collectionId;
    std::string collectionName;
    engine::Sprite collectionLogoSprite;
    engine::Sprite collectionBgSprite;
    std::string collectionNameRus; // shown in Russian; when empty, Russian shows collectionName
    std::string collectionNameUkr; // shown in Ukrainian; when empty, Ukrainian shows collectionName

    IV_JSON_FIELDS(collectionId, collectionName, collectionLogoSprite, collectionBgSprite, collectionNameRus,
                   collectionNameUkr)
};

struct CollectionDatabase {
    std::vector<Collection> collections;
    IV_JSON_FIELDS(collections)
};
