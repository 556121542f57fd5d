/*
 * Builds the filter panel from the catalogue each time it is shown and keeps the working list of
 * chosen filters. Enabling copies the set in force, then makes entries and chips from that copy.
 * Taps come back through the Picked callback to AddFilter, which changes the list and has the
 * entries lit again to match. FilterStorage is written only by Apply.
 */
#include "game/market/FilterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/InputField.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/market/FilterItem.h"
#include "game/market/FilterStorage.h"
#include "game/market/SelectedItem.h"

void FilterController::OnEnable() {
    _filters = FilterStorage::Filters();
    Init();
}

void FilterController::OnDisable() {
    for (auto& item : _filterItems)
        if (item) engine::Destroy(item->gameObject());
    _filterItems.clear();
}

void FilterController::OnDestroy() {
    onFilterRemoved.Clear();
}

// Reusing the chosen record matters because the lists compare pointers: with a fresh record of
// equal fields the entry would stay unlit, and a tap would add a second filter rather than take
// the first away.
FilterRef FilterController::EntryFilter(const std::string& name, FilterType type) const {
    for (const FilterRef& f : _filters)
        if (f->name == name && f->type == type) return f;
    return MakeFilter(name, type);
}

FilterItem* FilterController::MakeEntry(engine::GameObject* parent) {
    if (!parent) return nullptr;
    engine::GameObject* go = engine::Resources::Instantiate(_filterItem, parent);
    auto* item = go ? go->GetComponent<FilterItem>() : nullptr;
    if (item) _filterItems.emplace_back(item);
    return item;
}

void FilterController::Init() {
    for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities)
        if (FilterItem* item = MakeEntry(_rarityContent.Get()))
            item->InitRarity(EntryFilter(r.chanceName, FilterType::Rarity), r, Picked());
    for (const Collection& c : DataBaseHandler::CollectionDatabase().collections) {
        if (Hidden(c.collectionId)) continue;
        if (FilterItem* item = MakeEntry(_collectionContent.Get()))
            item->InitCollection(EntryFilter(c.collectionName, FilterType::Collection), c, Picked());
    }
    for (const std::string& word : FilterCategories())
        if (FilterItem* item = MakeEntry(_categoryContent.Get()))
            item->InitCategory(EntryFilter(word, FilterType::Category), word, Picked());
    for (const FilterRef& f : _filters)
        MakeChip(f);
    RefreshEntries();
}

void FilterController::MakeChip(const FilterRef& filter) {
    if (!_selectedContent) return;
    engine::GameObject* go = engine::Resources::Instantiate(_selectedItem, _selectedContent.Get());
    if (auto* chip = go ? go->GetComponent<SelectedItem>() : nullptr) chip->Init(filter, this);
}

void FilterController::RefreshEntries() {
    for (auto& item : _filterItems)
        if (item) item->SetChosen(ContainsFilter(_filters, item->filter()));
}

std::function<void(const FilterRef&)> FilterController::Picked() {
    // The callback holds a checked handle rather than a bare this, so a tap on an entry that
    // outlives the panel does nothing.
    return [self = engine::Ref<FilterController>(this)](const FilterRef& filter) {
        if (FilterController* controller = self.Get()) controller->AddFilter(filter);
    };
}

void FilterController::AddFilter(const FilterRef& filter) {
    if (!filter) return;
    if (ContainsFilter(_filters, filter)) {
        RemoveFilter(filter);
        return;
    }
    _filters.push_back(filter);
    MakeChip(filter);
    RefreshEntries();
}

void FilterController::RemoveFilter(const FilterRef& filter) {
    if (!ContainsFilter(_filters, filter)) return;
    // Listeners hear of the filter while it is still in the list. The entries are lit anew only
    // after it is gone, or its entry would stay lit.
    onFilterRemoved.Raise(filter);
    std::erase(_filters, filter);
    RefreshEntries();
}

void FilterController::AddNameFilter() {
    std::string text = _inputField ? _inputField->text() : std::string();
    if (_inputField) _inputField->SetText("");
    // Each call makes a new record, so the same text entered twice gives two filters and never
    // acts as a second tap.
    AddFilter(MakeFilter(std::move(text), FilterType::Name));
}

void FilterController::Reset() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // Walks a copy, so a listener that changes the working list cannot upset the loop. The set in
    // force stays as it is until Apply.
    const FilterList removed = _filters;
    for (const FilterRef& f : removed)
        onFilterRemoved.Raise(f);
    _filters.clear();
    RefreshEntries();
}

void FilterController::Apply() {
    // Stored before the market opens, so that the new set is already in force when it is shown.
    FilterStorage::SetFilters(_filters);
    if (Navigation* hub = Navigation::Current()) hub->OpenMarket();
}
