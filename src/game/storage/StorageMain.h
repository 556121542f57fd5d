#pragma once
#include "engine/json/JsonFields.h"
#include "game/storage/StorageItem.h"

#include <vector>

// The main save document: the balance and the inventory in the order the entries were added.
struct StorageMain {
    float coins = 2000;
    std::vector<StorageItem> storageItems;

    IV_JSON_FIELDS(coins, storageItems)
};
