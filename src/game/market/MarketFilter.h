#pragma once
#include "game/data/DataBaseHandler.h"
#include "game/market/Filter.h"

#include <vector>

// The market's rules for which catalogue records it lists and in what order. Records are the catalogue's
// own, which never move, so lists hold pointers to them.
namespace MarketFilter {

using WeaponList = std::vector<const Weapon*>;

// Every record of the weapon catalogue, in catalogue order.
WeaponList WholeCatalogue(const std::vector<Weapon>& weapons = DataBaseHandler::WeaponDatabase().weapons);

// Applies the filters by type in the fixed order Category, Collection, Rarity, Name: filters of one type are
// joined by OR (each filter's matches appended in the order the filters were chosen), types by AND (each
// stage works on the previous stage's output). A record matching two filters of one type appears twice.
// With no filters the input comes back as it is.
WeaponList FilterWeapon(const WeaponList& weapons, const FilterList& filters,
                        const RarityDatabase& rarities = DataBaseHandler::RarityDatabase(),
                        const CollectionDatabase& collections = DataBaseHandler::CollectionDatabase());

// Whether a record belongs to a category word ("Weapon", "Knife", "Charm", "Sticker", "StatTrack"); any
// other word matches nothing.
bool InCategory(const Weapon& weapon, const std::string& category);

// Cheapest first (equal prices keep their order); reversed for dearest first.
WeaponList SortedByPrice(WeaponList weapons, bool dearestFirst);
// Grouped by tier in the tier list's order (a record named by two tiers is listed under each, one named by
// none is left out); reversed for the other direction.
WeaponList SortedByRarity(const WeaponList& weapons, bool reversed,
                          const RarityDatabase& rarities = DataBaseHandler::RarityDatabase());

} // namespace MarketFilter
