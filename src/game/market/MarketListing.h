#pragma once
#include "game/market/Filter.h"
#include "game/market/MarketFilter.h"

#include <vector>

// What the market list shows and in what order, with the state of its two sort buttons. The screen keeps one
// row per catalogue record and only applies RowOrder(): rows are never made again after the first build.
//
// The sort state and the last filter set seen survive leaving and re-opening the market, until the game
// exits.
class MarketListing {
  public:
    struct Arrow {
        bool shown = false;
        float rotation = 0; // degrees about the view axis
    };

    // The first time the market is shown: arrows hidden, both directions reset, the whole catalogue listed.
    // Later calls do nothing.
    void Init();
    bool IsInit() const { return _isInit; }

    // The two sort buttons; each press flips its direction, the first one shows the dearest (rarest) first.
    void SortByPrice();
    void SortByRarity();
    // Every list is filtered with the shared set, FilterStorage::Filters().
    // Rebuilds when the shared filter set is no longer the one last seen (other records or another order),
    // keeping the sort in force and its direction. Returns whether it rebuilt.
    bool CheckFilter();
    // Rebuilds after a single filter was taken away, keeping the sort in force and its direction.
    void RegenerateObjects();

    // The ids of the records shown, top to bottom: the list built last without records priced below zero.
    // A record listed twice takes the place of its last appearance.
    const std::vector<int>& RowOrder() const { return _rowOrder; }
    // The list last handed to the row builder, with its repeats.
    const MarketFilter::WeaponList& Shown() const { return _shown; }

    const Arrow& PriceArrow() const { return _priceArrow; }
    const Arrow& RarityArrow() const { return _rarityArrow; }
    bool IsPrice() const { return _isPrice; }
    bool IsRarity() const { return _isRarity; }
    bool IsPriceUp() const { return _isPriceUp; }
    bool IsRarityUp() const { return _isRarityUp; }

  private:
    void GenerateObjects(MarketFilter::WeaponList weapons); // a copy: it may be handed _lastWeapons
    void GenerateFilteredObjects(const MarketFilter::WeaponList& weapons);
    MarketFilter::WeaponList Filtered(const MarketFilter::WeaponList& weapons) const;

    bool _isRarityUp = false;
    bool _isPriceUp = false;
    bool _isRarity = false;
    bool _isPrice = false;
    bool _isInit = false;
    MarketFilter::WeaponList _lastWeapons;
    FilterList _prevFilterCount;
    MarketFilter::WeaponList _shown;
    std::vector<int> _rowOrder;
    Arrow _priceArrow;
    Arrow _rarityArrow;
};
