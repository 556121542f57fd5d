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
    std::string caseNameRus; // shown in Russian; when empty, Russian shows caseName
    std::string caseNameUkr; // shown in Ukrainian; when empty, Ukrainian shows caseName

    IV_JSON_FIELDS(caseId, caseName, price, sprite, collectionId, isBpCase, isFragmentCase, caseNameRus,
                   caseNameUkr)
};

struct CaseDatabase {
    std::vector<Case> cases;
    IV_JSON_FIELDS(cases)
};
