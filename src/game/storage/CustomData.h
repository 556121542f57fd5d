/*
 * A plain record whose listed fields are exposed to the JSON code.
 */
#pragma once
#include "engine/json/JsonFields.h"
#include "game/storage/CustomElementData.h"

#include <string>
#include <vector>

// The customisation of one inventory weapon.
struct CustomData {
    int StorageId = 0;
    std::string CustomName;
    int StatTrak = 0;
    // The leading colons reach the type, since the member takes the same name.
    std::vector<::CustomElementData> CustomElementData;

    IV_JSON_FIELDS(StorageId, CustomName, StatTrak, CustomElementData)
};
