/*
 * Turns the order kept by _listing into rows on screen. The sort, filter and chip handlers change
 * _listing first and then call Apply, which copies the order into _shownIds and binds the grid to
 * its length; the grid then asks MakeRow for a row by its index. MakeRow takes the weapon and
 * stock from _records, filled once, and the owned count from _owned, recounted when the save's
 * revision moves. Both _shownIds and _records must therefore be ready before the grid is bound.
 */
#include "game/market/MarketPlaceController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/InventoryGrid.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/market/FilterMarketItem.h"
#include "game/market/FilterStorage.h"
#include "game/market/MarketScrollItem.h"
#include "game/storage/Storage.h"

#include <glm/glm.hpp>

namespace {
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

void MarketPlaceController::OnEnable() {
    if (!_listing.IsInit()) {
        _listing.Init();
        GenerateFilterSelected();
        Apply();
    }
    // Comes after Apply because a row made there on the first showing reads _owned before anything
    // has been counted; this pass corrects it. On later showings it is the only refresh the rows
    // get.
    ShowOwned();
}

// Each row says how many copies the inventory holds, counted again only when the save changed since.
void MarketPlaceController::ShowOwned() {
    // The flag forces the first count even if the save's revision equals the initial 0 of
    // _ownedRevision.
    if (!_ownedKnown || _ownedRevision != Storage::Revision()) {
        _owned.clear();
        for (const StorageItem& entry : Storage::GetStorage().storageItems)
            if (entry.itemType == ItemType::Weapon || entry.itemType == ItemType::Fragment)
                ++_owned[entry.itemId];
        _ownedRevision = Storage::Revision();
        _ownedKnown = true;
    }
    // Only rows that exist now need the new figure; a row made later reads _owned in MakeRow.
    for (const auto& go : _rows.tiles())
        if (auto* row = go ? go->GetComponent<MarketScrollItem>() : nullptr; row && row->weapon())
            row->ShowOwned(OwnedOf(row->weapon()->id));
}

int MarketPlaceController::OwnedOf(int weaponId) const {
    // Inventory entries carry their item id as text, so the catalogue's number is converted to
    // match the map's keys.
    auto it = _owned.find(std::to_string(weaponId));
    return it == _owned.end() ? 0 : it->second;
}

void MarketPlaceController::SortByPrice() {
    Click();
    _listing.SortByPrice();
    Apply();
    // Runs last, so the jump applies to the list Apply has just bound. CheckFilter and
    // RegenerateObjects leave the scroll position alone.
    ScrollToTop();
}

void MarketPlaceController::SortByRarity() {
    Click();
    _listing.SortByRarity();
    Apply();
    ScrollToTop();
}

void MarketPlaceController::CheckFilter() {
    // This can come before the first OnEnable. OnEnable then finds the listing initialised and
    // skips its own first build, so the rows and chips are made here whatever the listing's check
    // returns.
    if (!_listing.IsInit()) _listing.Init();
    _listing.CheckFilter();
    Apply();
    GenerateFilterSelected();
}

// A new order starts from its first row, not from wherever the old order was left.
void MarketPlaceController::ScrollToTop() {
    if (!_handler) return;
    if (auto* scroll = _handler->GetComponentInParent<engine::ScrollRect>()) scroll->JumpToTop();
}

void MarketPlaceController::RegenerateObjects() {
    _listing.RegenerateObjects();
    Apply();
}

void MarketPlaceController::ShowHint() {
    if (_noFilters) _noFilters->SetActive(FilterStorage::Filters().empty());
}

MarketScrollItem* MarketPlaceController::Row(int weaponId) const {
    for (const auto& go : _rows.tiles())
        if (auto* row = go ? go->GetComponent<MarketScrollItem>() : nullptr;
            row && row->weapon() && row->weapon()->id == weaponId)
            return row;
    return nullptr;
}

int MarketPlaceController::Stock(int weaponId) const {
    auto it = _records.find(weaponId);
    return it == _records.end() ? 0 : it->second.stock;
}

void MarketPlaceController::GenerateFilterSelected() {
    // The chips of an earlier call go first, so each filter has exactly one chip.
    for (auto& chip : _chips)
        if (chip) engine::Destroy(chip->gameObject());
    _chips.clear();
    ShowHint();
    if (!_filterContent) return;
    for (const FilterRef& filter : FilterStorage::Filters()) {
        engine::GameObject* go = engine::Resources::Instantiate(_selectedFilterPrefab, _filterContent.Get());
        auto* chip = go ? go->GetComponent<FilterMarketItem>() : nullptr;
        if (!chip) continue;
        chip->Init(filter, this);
        _chips.emplace_back(chip);
    }
}

void MarketPlaceController::DrawStock() {
    // Stock is drawn at random, so a second pass would change the figures already shown. While the
    // catalogue is empty nothing is stored, and the next Apply tries again.
    if (!_records.empty()) return;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
        if (_records.count(w.id)) {
            engine::Debug::LogError("The catalogue holds weapon id " + std::to_string(w.id) +
                                    " twice; the market lists the first");
            continue;
        }
        // The record points at the catalogue's own weapon rather than a copy, so the catalogue
        // must stay in place as long as this screen.
        _records.emplace(w.id, Record{&w, MarketScrollItem::DrawStock()});
    }
}

engine::GameObject* MarketPlaceController::MakeRow(int index) {
    if (!_handler) return nullptr;
    // The index is a position in _shownIds, not a weapon id. The lookup cannot miss, because Apply
    // lets in only ids that have a record.
    const Record& record = _records.at(_shownIds[static_cast<std::size_t>(index)]);
    engine::GameObject* go = engine::Resources::Instantiate(kRowTemplate, _handler.Get());
    auto* row = go ? go->GetComponent<MarketScrollItem>() : nullptr;
    if (!row) {
        // An instance without the row component would stay under the content as a stray object, so
        // it is destroyed.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    row->Init(*record.weapon, record.stock);
    row->ShowOwned(OwnedOf(record.weapon->id));
    return go;
}

void MarketPlaceController::Apply() {
    // Must precede the loop over RowOrder below, which drops ids without a record; with _records
    // still empty the list would come out empty.
    DrawStock();
    auto arrow = [](engine::Ref<engine::GameObject>& object, const MarketListing::Arrow& state) {
        if (!object) return;
        object->SetActive(state.shown);
        object->transform()->SetLocalEulerAngles({0, 0, state.rotation});
    };
    arrow(_priceArrow, _listing.PriceArrow());
    arrow(_rarityArrow, _listing.RarityArrow());

    _shownIds.clear();
    for (int id : _listing.RowOrder())
        if (_records.count(id)) _shownIds.push_back(id);
    // The rows in view are made for the new list, in its order; the rest are made as they scroll in.
    InventoryGrid* grid = _handler ? _handler->GetComponent<InventoryGrid>() : nullptr;
    _rows.Bind(this, grid, static_cast<int>(_shownIds.size()), [this](int index) { return MakeRow(index); });
    // Filters that leave nothing say what to do about it.
    if (_noMatch) _noMatch->SetActive(_shownIds.empty() && !FilterStorage::Filters().empty());
}
