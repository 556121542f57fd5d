/*
 * Defines one collection record and the list around it, whose member name "collections" is also
 * the key the loader looks for in the document.
 */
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

    IV_JSON_FIELDS(collectionId, collectionName, collectionLogoSprite, collectionBgSprite)
};

struct CollectionDatabase {
    std::vector<Collection> collections;
    IV_JSON_FIELDS(collections)
};
