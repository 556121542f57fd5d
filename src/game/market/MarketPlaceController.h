#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/market/MarketListing.h"

#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}
class MarketScrollItem;
class FilterMarketItem;

// The market screen: every sellable catalogue record as a row, filtered by the shared filter set, sorted by
// price or tier, with a chip for each filter in force. Rows are made once, for the whole catalogue, the
// first time the list is built; afterwards filters and sorts only show, hide and reorder them.
class MarketPlaceController : public engine::Behaviour {
  public:
    static constexpr const char* kRowTemplate = "GameItems/marketScrollItem";
    static constexpr const char* kChipTemplate = "GameItems/filterMarketItem";

    engine::Ref<engine::GameObject> _handler; // the rows' parent (the scroll view's content)
    engine::Ref<engine::GameObject> _rarityArrow;
    engine::Ref<engine::GameObject> _priceArrow;
    engine::Ref<engine::GameObject> _filterContent;
    engine::Ref<engine::GameObject> _noFilters; // the hint shown while no filter is in force
    engine::Ref<engine::GameObject> _noMatch;   // shown while the filters leave no row
    engine::Prefab _selectedFilterPrefab{{kChipTemplate}};

    void SortByPrice();
    void SortByRarity();
    // Rebuilds when the shared filter set changed since the last look; then shows its chips.
    void CheckFilter();
    // Rebuilds after a chip took its filter away.
    void RegenerateObjects();
    // Shows the no-filter hint exactly while no filter is in force.
    void ShowHint();

    const MarketListing& listing() const { return _listing; }
    MarketScrollItem* Row(int weaponId) const;
    // The rows made so far; made once and never again.
    int RowsMade() const { return _rowsMade; }

  protected:
    void OnEnable() override;

  private:
    void GenerateFilterSelected();
    void BuildRows();
    void ShowOwned();
    void Apply();
    void ScrollToTop();

    MarketListing _listing;
    std::unordered_map<int, engine::Ref<MarketScrollItem>> _scrolls;
    std::vector<engine::Ref<engine::GameObject>> _shownRows;
    std::vector<engine::Ref<FilterMarketItem>> _chips;
    int _rowsMade = 0;
};
