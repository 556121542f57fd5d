/*
 * Builds the catalogue in memory, with ten records tied to the tiers and collections by their id
 * strings. Those strings must match exactly, since nothing here checks them. Each call returns a
 * fresh catalogue by value, so a test can alter its own without touching another's.
 */
#pragma once
// A small catalogue that shows every market rule: two collections and a reward one, three tiers with the
// nameless one, knives with and without StatTrak, a sticker, a charm, a nameless skin, an unsellable record,
// two records of equal price and a fragment.
#include "game/data/DataBaseHandler.h"

#include <string>

// Flags are left at their defaults for the caller to set. Skins and knives pass their tier as
// caseTier, the sticker and the charm as boxTier, and the other one stays empty.
inline Weapon MarketRecord(int id, std::string name, std::string caseTier, std::string boxTier, float price,
                           std::string collection) {
    Weapon w;
    w.id = id;
    w.weaponName = std::move(name);
    w.rarityCaseId = std::move(caseTier);
    w.rarityBoxId = std::move(boxTier);
    w.price = price;
    w.collectionId = std::move(collection);
    return w;
}

inline Catalogue MarketCatalogue() {
    Catalogue c;
    auto tier = [](std::string id, std::string name) {
        Rarity r;
        r.chanceId = std::move(id);
        r.chanceName = std::move(name);
        return r;
    };
    c.rarities.rarities = {tier("COMMON", "Common"), tier("RARE", "Rare"), tier("NAME1", "Nameless")};
    auto collection = [](std::string id, std::string name) {
        Collection col;
        col.collectionId = std::move(id);
        col.collectionName = std::move(name);
        return col;
    };
    c.collections.collections = {collection("A", "Alpha"), collection("B", "Beta"),
                                 collection("REW", "Reward Cache"), collection("KITSU", "Kitsu Festival")};
    auto& w = c.weapons.weapons;
    w.push_back(MarketRecord(1, "Kestrel | Ember", "COMMON", "", 5, "A"));
    w.push_back(MarketRecord(2, "Wasp | Frost", "RARE", "", 20, "B"));
    // A flag set through back() belongs to the record pushed just before it, so a new record must
    // not be inserted between the two lines.
    w.back().isStatTrack = true;
    w.push_back(MarketRecord(3, "Knife | Fang", "RARE", "", 100, "A"));
    w.back().isKnife = true;
    w.push_back(MarketRecord(4, "Knife | Fang Tally", "RARE", "", 150, "A"));
    w.back().isKnife = true;
    w.back().isStatTrack = true;
    w.push_back(MarketRecord(5, "Sticker | Crown", "", "COMMON", 2, "B"));
    w.back().isSticker = true;
    w.push_back(MarketRecord(6, "Charm | Bell", "", "RARE", 3, "A"));
    w.back().isCharm = true;
    w.push_back(MarketRecord(7, "Nameless Edge", "RARE", "", 50, "B"));
    w.back().isNameless = true;
    // The negative price keeps this record out of MarketFixture's Listed, which takes prices from
    // 0 up.
    w.push_back(MarketRecord(8, "Founder's Mark", "NAME1", "", -1, "A"));
    w.back().isNameless = true;
    // Shares the price 5 with record 1 but not its collection, so a sort by price has a tie to
    // settle.
    w.push_back(MarketRecord(9, "Kestrel | Tide", "COMMON", "", 5, "B"));
    w.push_back(MarketRecord(10, "Rare Fragment", "RARE", "", 8, "REW"));
    w.back().isFragment = true;
    return c;
}
