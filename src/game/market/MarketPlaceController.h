#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/GridTiles.h"
#include "game/market/MarketListing.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}
class MarketScrollItem;
class FilterMarketItem;

// The market screen: every sellable catalogue record as a row, filtered by the shared filter set, sorted by
// price or tier, with a chip for each filter in force. The list is kept as record ids; only the rows in view
// (and a row either side) exist, made as they scroll in. Each record's stock count is drawn once, for the
// whole catalogue, the first time the list is built.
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
    // The ids of the records listed now, in list order, in view or not.
    const std::vector<int>& ShownIds() const { return _shownIds; }
    // The row of a listed record while it is in view, or null.
    MarketScrollItem* Row(int weaponId) const;
    // A record's stock count, drawn once; 0 for a record the market does not list.
    int Stock(int weaponId) const;

  protected:
    void OnEnable() override;

  private:
    void GenerateFilterSelected();
    void DrawStock();
    void ShowOwned();
    int OwnedOf(int weaponId) const;
    engine::GameObject* MakeRow(int index);
    void Apply();
    void ScrollToTop();

    struct Record {
        const Weapon* weapon = nullptr;
        int stock = 0;
    };
    MarketListing _listing;
    std::unordered_map<int, Record> _records; // the first catalogue record of each id, with its stock
    std::vector<int> _shownIds;
    GridTiles _rows;
    std::vector<engine::Ref<FilterMarketItem>> _chips;
    // How many copies the inventory holds of each item id, as of the save's revision then.
    std::unordered_map<std::string, int> _owned;
    std::uint64_t _ownedRevision = 0;
    bool _ownedKnown = false;
};
