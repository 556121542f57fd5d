#include "game/market/MarketPlaceController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/market/FilterMarketItem.h"
#include "game/market/FilterStorage.h"
#include "game/market/MarketScrollItem.h"
#include "game/storage/Storage.h"

#include <glm/glm.hpp>
#include <unordered_set>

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
    ShowOwned();
}

// Each row says how many copies the inventory holds, counted once per opening of the market.
void MarketPlaceController::ShowOwned() {
    std::unordered_map<std::string, int> owned;
    for (const StorageItem& entry : Storage::GetStorage().storageItems)
        if (entry.itemType == ItemType::Weapon || entry.itemType == ItemType::Fragment) ++owned[entry.itemId];
    for (auto& [id, row] : _scrolls)
        if (row) {
            auto it = owned.find(std::to_string(id));
            row->ShowOwned(it == owned.end() ? 0 : it->second);
        }
}

void MarketPlaceController::SortByPrice() {
    Click();
    _listing.SortByPrice();
    Apply();
    ScrollToTop();
}

void MarketPlaceController::SortByRarity() {
    Click();
    _listing.SortByRarity();
    Apply();
    ScrollToTop();
}

void MarketPlaceController::CheckFilter() {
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
    auto it = _scrolls.find(weaponId);
    return it == _scrolls.end() ? nullptr : it->second.Get();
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

void MarketPlaceController::BuildRows() {
    if (!_scrolls.empty() || !_handler) return;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
        if (_scrolls.count(w.id)) {
            engine::Debug::LogError("The catalogue holds weapon id " + std::to_string(w.id) +
                                    " twice; the market lists the first");
            continue;
        }
        engine::GameObject* go = engine::Resources::Instantiate(kRowTemplate, _handler.Get());
        auto* row = go ? go->GetComponent<MarketScrollItem>() : nullptr;
        if (!row) return;
        ++_rowsMade;
        row->Init(w);
        go->SetActive(false);
        _scrolls.emplace(w.id, engine::Ref<MarketScrollItem>(row));
    }
}

void MarketPlaceController::Apply() {
    BuildRows();
    auto arrow = [](engine::Ref<engine::GameObject>& object, const MarketListing::Arrow& state) {
        if (!object) return;
        object->SetActive(state.shown);
        object->transform()->SetLocalEulerAngles({0, 0, state.rotation});
    };
    arrow(_priceArrow, _listing.PriceArrow());
    arrow(_rarityArrow, _listing.RarityArrow());

    // Only the rows that change state are switched; the shown ones take their places in list order.
    std::vector<engine::Ref<engine::GameObject>> shown;
    std::unordered_set<engine::GameObject*> keep;
    for (int id : _listing.RowOrder())
        if (MarketScrollItem* row = Row(id)) {
            shown.emplace_back(row->gameObject());
            keep.insert(row->gameObject());
        }
    for (auto& old : _shownRows)
        if (old && !keep.count(old.Get())) old->SetActive(false);
    // The shown rows lead in list order and the hidden ones follow, so the N-th child is the N-th row seen.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        (*it)->SetAsFirstSibling();
        if (!(*it)->activeSelf()) (*it)->SetActive(true);
    }
    // Filters that leave nothing say what to do about it.
    if (_noMatch) _noMatch->SetActive(shown.empty() && !FilterStorage::Filters().empty());
    _shownRows = std::move(shown);
}
