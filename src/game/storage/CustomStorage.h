#pragma once
#include "engine/json/JsonFields.h"
#include "game/storage/CustomData.h"

#include <vector>

// The customisation save document, at most one record per inventory entry.
struct CustomStorage {
    std::vector<CustomData> CustomDataItem;

    IV_JSON_FIELDS(CustomDataItem)
};
