/*
 * Turns the catalogue into an ordered list of row ids: weapons pass the shared filter set, are
 * sorted if a sort is in force, and lose records priced below zero. Init, both sorts, CheckFilter
 * and RegenerateObjects lead to GenerateFilteredObjects, the one place that writes _shown and
 * _rowOrder. At most one of _isPrice and _isRarity is true, while each direction flag outlives a
 * switch to the other sort.
 */
#include "game/market/MarketListing.h"

#include "game/market/FilterStorage.h"

#include <unordered_map>

using MarketFilter::WeaponList;

void MarketListing::Init() {
    if (_isInit) return;
    _priceArrow.shown = false;
    _rarityArrow.shown = false;
    _isRarityUp = false;
    _isPriceUp = false;
    GenerateObjects(MarketFilter::WholeCatalogue());
    _isInit = true;
}

WeaponList MarketListing::Filtered(const WeaponList& weapons) const {
    return MarketFilter::FilterWeapon(weapons, FilterStorage::Filters());
}

void MarketListing::SortByPrice() {
    _isRarity = false;
    _isPrice = true;
    _rarityArrow.shown = false;
    _priceArrow.shown = true;
    // Flipped before use: from the initial false, the first press sorts with true and the arrow at
    // 0 degrees, the second with false and the arrow at 180.
    _isPriceUp = !_isPriceUp;
    _priceArrow.rotation = _isPriceUp ? 0.0f : 180.0f;
    GenerateFilteredObjects(
        MarketFilter::SortedByPrice(Filtered(MarketFilter::WholeCatalogue()), _isPriceUp));
}

void MarketListing::SortByRarity() {
    _isRarity = true;
    _isPrice = false;
    _priceArrow.shown = false;
    _rarityArrow.shown = true;
    _isRarityUp = !_isRarityUp;
    _rarityArrow.rotation = _isRarityUp ? 0.0f : 180.0f;
    GenerateFilteredObjects(
        MarketFilter::SortedByRarity(Filtered(MarketFilter::WholeCatalogue()), _isRarityUp));
}

bool MarketListing::CheckFilter() {
    const FilterList& filters = FilterStorage::Filters();
    if (SameFilters(_prevFilterCount, filters)) return false;
    _prevFilterCount = filters;
    GenerateObjects(MarketFilter::WholeCatalogue());
    // The toggle inside the sort brings the direction back, so the same direction applies to the new set.
    if (_isPrice) {
        _isPriceUp = !_isPriceUp;
        SortByPrice();
    }
    if (_isRarity) {
        _isRarityUp = !_isRarityUp;
        SortByRarity();
    }
    return true;
}

void MarketListing::RegenerateObjects() {
    if (_isPrice) {
        _isPriceUp = !_isPriceUp;
        SortByPrice();
    } else if (_isRarity) {
        _isRarityUp = !_isRarityUp;
        SortByRarity();
    } else {
        // With no sort in force the last build came from GenerateObjects, so _lastWeapons is still
        // unfiltered and records the removed filter had hidden can come back.
        GenerateObjects(_lastWeapons);
    }
}

void MarketListing::GenerateObjects(WeaponList weapons) {
    GenerateFilteredObjects(Filtered(weapons));
    _lastWeapons = std::move(weapons); // the unfiltered list, so a later rebuild filters it afresh
}

void MarketListing::GenerateFilteredObjects(const WeaponList& weapons) {
    _lastWeapons = weapons;
    _shown.clear();
    for (const Weapon* w : weapons)
        if (w->price >= 0) _shown.push_back(w);
    // Each shown row moves to the end in turn, so a repeated record ends where it last appears.
    std::unordered_map<int, std::size_t> last;
    last.reserve(_shown.size());
    for (std::size_t i = 0; i < _shown.size(); ++i)
        last[_shown[i]->id] = i;
    // For shown ids 7, 3, 7 the map holds index 2 for 7 and index 1 for 3, so index 0 is skipped
    // and the order becomes 3, 7.
    _rowOrder.clear();
    for (std::size_t i = 0; i < _shown.size(); ++i)
        if (last[_shown[i]->id] == i) _rowOrder.push_back(_shown[i]->id);
}
