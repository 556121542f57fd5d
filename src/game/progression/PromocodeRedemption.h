#pragma once
#include "game/progression/PromocodeJson.h"

#include <string>
#include <string_view>

struct Case;
struct Weapon;

// What a redeemed code gave, for the win panel.
struct PromocodeGrant {
    enum class Kind { Nothing, Coins, Case, Knife, Gift };
    Kind kind = Kind::Nothing;
    int count = 0;                    // coins, cases or gifts given
    std::string caseId;               // a "Case" code's case id
    const Case* caseRecord = nullptr; // the catalogue case of that id, when there is one
    const Weapon* knife = nullptr;    // the knife drawn for a "Knife" code
};

enum class PromocodeOutcome {
    Empty,    // nothing was typed: nothing happens
    Refused,  // unknown or already used: the player sees the refusal
    Redeemed, // recorded as used and paid
};

struct PromocodeResult {
    PromocodeOutcome outcome = PromocodeOutcome::Empty;
    PromocodeGrant grant;
};

// Promo-code redemption: a code from the document works once per installation, in any letter case; the
// code's "used" marker (its folded text as a preference key, see Key) and its reward reach the store in one
// save.
class PromocodeRedemption {
  public:
    // A code gives at most this many cases or gifts, so a mistyped document cannot flood the inventory.
    static constexpr int kMaxItems = 100;

    // The key a code is compared and marked by: the code without the spaces around it, in compatibility
    // form and case-folded for every alphabet; empty when it is not UTF-8.
    static std::string Key(std::string_view code);
    // Lower case for Latin, Latin-1 and Cyrillic letters; every other byte as it is. Codes redeemed before
    // the full folding were marked by it, and stay used.
    static std::string Lower(std::string_view text);
    // The typed text without the spaces, line breaks and invisible characters around it (a pasted code often
    // carries them).
    static std::string Clean(std::string_view typed);
    static bool Used(std::string_view code);
    static PromocodeResult Redeem(std::string_view typed, const PromocodeJson& document);
};
