#pragma once
#include "engine/json/JsonFields.h"
#include "game/data/ItemType.h"

#include <string>

// One inventory entry: one owned catalogue item. itemId is a weapon or fragment id as decimal text, a
// caseId, a boxId, or empty for a gift.
struct StorageItem {
    ItemType itemType = ItemType::Weapon;
    std::string itemId;
    int storageId = 0;

    IV_JSON_FIELDS(itemType, itemId, storageId)
};
