#pragma once
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

// One promo code of the remote-configuration document.
struct Promocode {
    std::string promo; // the code, compared without regard to letter case
    std::string type;  // "Coins", "Case", "Knife" or "Gift"
    std::string value; // the case id of a "Case" code
    int count = 0;     // coins, cases or gifts

    IV_JSON_FIELDS(promo, type, value, count)
};

// The valid promo codes, in the order they are tried.
struct PromocodeJson {
    std::vector<Promocode> promocodes;

    IV_JSON_FIELDS(promocodes)

    // Reads the document; an empty or malformed text gives an empty list and one log line. A code that could
    // only be burnt for nothing (no text, bytes that are not UTF-8, a count that is no whole number of the
    // game's range, a case the catalogue lacks) is left out with a log line of its own.
    static PromocodeJson Parse(const std::string& text);
    // The length of the longest code, in characters, so the input field can take every one.
    std::size_t LongestCode() const;
};
