#pragma once
#include "game/data/DataBaseHandler.h"

#include <string>
#include <vector>

// Checks the authored catalogue against what the game's logic needs of it; returns one text per violation.
class CatalogueValidator {
  public:
    struct Options {
        bool checkBakedFiles = true;   // every sprite and texture path has its baked .png
        double minExpectedShare = 0.5; // a priced case's expected drop value against its price
        double maxExpectedShare = 0.9;
    };
    static std::vector<std::string> Validate(const Catalogue& catalogue);
    static std::vector<std::string> Validate(const Catalogue& catalogue, const Options& options);
};

// `ironvale --check-catalogue`: loads the catalogue, prints each violation and returns 0 when there is none.
int RunCatalogueCheck();
