/*
 * Plain data records for cases and their list, with the JSON members named in IV_JSON_FIELDS;
 * price and both flags start at zero and false.
 */
#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

struct Case {
    std::string caseId;
    std::string caseName;
    float price = 0;
    engine::Sprite sprite;
    std::string collectionId;
    bool isBpCase = false;
    bool isFragmentCase = false;

    IV_JSON_FIELDS(caseId, caseName, price, sprite, collectionId, isBpCase, isFragmentCase)
};

struct CaseDatabase {
    std::vector<Case> cases;
    IV_JSON_FIELDS(cases)
};
