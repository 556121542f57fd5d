/*
 * Runs the crafting screen: it lists the partners of one inventory entry, tracks which are chosen
 * and shows what the craft could give. GenerateObjectsForCrafting starts a session by filling the
 * list and choosing the starting entry. Taps and FillTen then change the selection, and Refresh
 * derives the counter, button and odds from it. Craft may stop at a warning about decorated skins;
 * CraftAnyway performs the craft and opens the result. The selection is the single source for
 * check marks, so tiles can be made and dropped freely.
 */
#include "game/inventory/CraftingSystem.h"
#include "game/common/LocalName.h"
#include "game/common/TypeBack.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/customization/CustomizationRules.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/CraftingItem.h"
#include "game/inventory/ItemRules.h"
#include "game/opening/DropResult.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A share of 0.125 is shown as "12.5 %".
std::string Percent(float share) {
    return NumberFormat::Format(share * 100.0f, "0.#") + " %";
}

} // namespace

// Called back by the tile list with a position in _listed. A template without a CraftingItem is
// destroyed again, so no half-made object stays in the container.
engine::GameObject* CraftingSystem::MakeTile(int index) {
    if (!_content) return nullptr;
    engine::GameObject* go = engine::Resources::Instantiate(kItemTemplate, _content.Get());
    auto* tile = go ? go->GetComponent<CraftingItem>() : nullptr;
    if (!tile) {
        if (go) engine::Destroy(go);
        return nullptr;
    }
    const StorageItem& entry = _listed[static_cast<std::size_t>(index)];
    // The mark is read from the selection at this moment, so a tile made late still shows the
    // current choice.
    tile->Init(entry, this, _selection.Contains(entry.storageId));
    return go;
}

// Gives null when the position has no tile at the moment.
CraftingItem* CraftingSystem::TileOf(int index) const {
    engine::GameObject* go = _tiles.TileOf(index);
    return go ? go->GetComponent<CraftingItem>() : nullptr;
}

// The tiles go first because MakeTile indexes _listed, which must not shrink beneath a bound tile
// list.
void CraftingSystem::DestroyTiles() {
    _tiles.Clear();
    _listed.clear();
}

void CraftingSystem::GenerateObjectsForCrafting(int storageId) {
    // The button stays off until Refresh has judged the new selection.
    if (_selectButton) _selectButton->SetInteractable(false);
    DestroyTiles();
    _selection.Clear();

    const std::vector<int> candidates = Crafting::Candidates(storageId);
    // Only a log line: the rest still runs, leaving an empty list and a counter of "0/10".
    if (candidates.empty())
        engine::Debug::LogWarning("Inventory entry " + std::to_string(storageId) +
                                  " is no owned weapon; there is nothing to craft");
    // Candidates returns ids only, and this index saves a walk through the inventory for each one.
    // For a repeated id the first entry is kept, the same one that Crafting::GetWeapon finds.
    std::unordered_map<int, const StorageItem*> entries;
    entries.reserve(Storage::GetStorage().storageItems.size());
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        entries.try_emplace(e.storageId, &e);
    _listed.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        auto it = entries.find(candidates[i]);
        if (it == entries.end()) continue;
        // Stores a copy, so the list does not depend on pointers into the inventory.
        _listed.push_back(*it->second);
        // The first candidate is the entry the player started from. Choosing it now makes it the
        // reference for tier and StatTrak flag, and the counter starts at "1/10".
        if (i == 0) _selection.Click(candidates[i]);
    }
    InventoryGrid* grid = _content ? _content->GetComponent<InventoryGrid>() : nullptr;
    // Bound only after _listed is complete, since its size is passed here and the callback reads
    // from it.
    _tiles.Bind(this, grid, static_cast<int>(_listed.size()), [this](int index) { return MakeTile(index); });
    Refresh();
}

void CraftingSystem::Click(int storageId, CraftingItem* item) {
    using R = Crafting::Selection::Result;
    R result = _selection.Click(storageId);
    // An eleventh entry changes nothing, so neither the marks nor the odds need an update.
    if (result == R::Full) return;
    if (item && item->CheckMark()) item->CheckMark()->SetActive(result == R::Selected);
    Refresh();
}

// Has to follow a change of the selection, because the button state and the odds are computed here
// and not tracked separately.
void CraftingSystem::Refresh() {
    if (_countOfSelectedItems) _countOfSelectedItems->text = _selection.CounterText();
    Crafting::Plan plan = Crafting::PlanCraft(_selection.StorageIds());
    if (_selectButton) _selectButton->SetInteractable(plan.possible);
    ShowOutcome(plan);
}

// Rebuilds the note, the value line and the odds rows. The old rows go first, so an early return
// below cannot leave outdated odds on the screen.
void CraftingSystem::ShowOutcome(const Crafting::Plan& plan) {
    for (auto& row : _outcomeRows)
        if (row) engine::Destroy(row.Get());
    _outcomeRows.clear();
    // The odds follow the tier of the first chosen entry even before ten are chosen.
    std::vector<int> ids = _selection.StorageIds();
    // If the player takes back the first entry, the next one in the selection becomes the
    // reference and the odds may change with it.
    const Weapon* reference = ids.empty() ? nullptr : Crafting::GetWeapon(ids.front());
    const Rarity* to = reference ? Crafting::NextTier(Crafting::GetRarityOfStorageId(reference)) : nullptr;
    std::vector<const Weapon*> pool =
        plan.possible ? plan.pool
                      : (to ? Crafting::Pool(to, reference->isStatTrack) : std::vector<const Weapon*>{});
    if (_noteText) {
        // Fewer than ten skins of the tier on the list: the player is told how many more to collect.
        const int listed = static_cast<int>(_listed.size());
        // With 7 entries listed the note asks for 3 more. An empty pool takes precedence, as
        // collecting more would not help there.
        const bool tooFew = reference && !pool.empty() && listed < 10;
        _noteText->gameObject()->SetActive(reference && (pool.empty() || tooFew));
        _noteText->text = pool.empty() ? Tr("crafting.no_higher_tier")
                                       : Tr("crafting.too_few", {std::to_string(10 - listed)});
    }
    if (_valueText) {
        _valueText->gameObject()->SetActive(!pool.empty());
        // ExpectedValue reads only the pool, so a bare plan lets the value appear before ten
        // entries are chosen.
        Crafting::Plan shown;
        shown.pool = pool;
        _valueText->text =
            Tr("crafting.value", {NumberFormat::Format(Crafting::ExpectedValue(shown), "0.##"),
                                  NumberFormat::Format(Crafting::SelectionValue(ids), "0.##")});
    }
    if (!_outcomeContent || pool.empty()) return;
    // The draw is uniform: a pool of 8 skins gives each 1 / 8, shown as "12.5 %".
    const float share = 1.0f / static_cast<float>(pool.size());
    for (const Weapon* w : pool) {
        engine::GameObject* row = engine::Resources::Instantiate(kOutcomeTemplate, _outcomeContent.Get());
        if (!row) return;
        if (auto* picture = row->Find("Picture")) picture->GetComponent<engine::Image>()->sprite = w->sprite;
        if (auto* name = row->Find("Name")) name->GetComponent<engine::Text>()->text = WeaponName(*w);
        if (auto* chance = row->Find("Chance")) chance->GetComponent<engine::Text>()->text = Percent(share);
        _outcomeRows.emplace_back(row);
    }
}

// Replaces the choice with up to ten listed entries of the lowest sale value.
void CraftingSystem::FillTen() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    struct Priced {
        float value;
        std::size_t order;
        int storageId;
    };
    std::vector<Priced> priced;
    for (std::size_t i = 0; i < _listed.size(); ++i) {
        const int id = _listed[i].storageId;
        const Weapon* weapon = Crafting::GetWeapon(id);
        if (!weapon) continue;
        // The value takes applied items into account, so two copies of one skin can sort
        // differently when one is decorated.
        const CustomData* custom = WeaponCustomization::FindCustom(id);
        priced.push_back({ItemRules::SalePrice(*weapon, ItemRules::AppliedItemsPrice(
                                                            custom, DataBaseHandler::WeaponDatabase())),
                          i, id});
    }
    // std::sort does not keep the order of equal elements, so the list position breaks ties and
    // the same list gives the same choice.
    std::sort(priced.begin(), priced.end(), [](const Priced& a, const Priced& b) {
        return a.value != b.value ? a.value < b.value : a.order < b.order;
    });
    // The earlier choice is dropped entirely, including the starting entry; the cheapest entry
    // becomes the reference.
    _selection.Clear();
    for (std::size_t i = 0; i < priced.size() && !_selection.Full(); ++i)
        _selection.Click(priced[i].storageId);
    // Tiles out of view take their marks from the choice as they are made.
    for (const auto& go : _tiles.tiles())
        if (CraftingItem* tile = go ? go->GetComponent<CraftingItem>() : nullptr; tile && tile->CheckMark())
            tile->CheckMark()->SetActive(_selection.Contains(tile->item().storageId));
    Refresh();
}

// Counts the chosen entries that carry decorations, since the craft removes those with them. With
// none, or without a warning panel, it goes straight on to CraftAnyway.
void CraftingSystem::Craft() {
    int decorated = 0;
    for (int id : _selection.StorageIds())
        if (const CustomData* custom = WeaponCustomization::FindCustom(id);
            custom && !custom->CustomElementData.empty())
            ++decorated;
    // The warning appears only for a craft that can happen; otherwise CraftAnyway runs and the
    // refusal is logged.
    if (decorated > 0 && _decoratedWarning && Crafting::PlanCraft(_selection.StorageIds()).possible) {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (_decoratedWarningText)
            _decoratedWarningText->text = Tr("crafting.decorated_warning", {std::to_string(decorated)});
        // The selection is left as it is, so CraftAnyway can continue with the same entries once
        // the player agrees.
        _decoratedWarning->SetActive(true);
        return;
    }
    CraftAnyway();
}

void CraftingSystem::CraftAnyway() {
    if (_decoratedWarning) _decoratedWarning->SetActive(false);
    if (SoundContoller::instance) SoundContoller::instance->Click();
    const Weapon* result = Crafting::Craft(_selection.StorageIds());
    // On a refusal nothing was taken, so the selection and the screen stay unchanged.
    if (!result) return;
    // The crafted entries are gone from the inventory, so their ids must not remain chosen. The
    // result points into the catalogue and is not affected.
    _selection.Clear();
    if (Navigation* hub = Navigation::Current()) hub->OpenInspectWeapon(*result, 0, TypeBack::Inventory);
    // A craft is made of no container, so there is none to open another of.
    if (DropResult* shown = _result.Get())
        shown->Show(result, DisplayTier(*result),
                    DropResult::NewestEntry(ItemType::Weapon, std::to_string(result->id)), std::nullopt);
}

// Ends the session: tiles, odds rows and selection are all dropped, and the counter returns to
// "0/10". Showing the list again takes a new call to GenerateObjectsForCrafting.
void CraftingSystem::OnDisable() {
    if (_decoratedWarning) _decoratedWarning->SetActive(false);
    DestroyTiles();
    for (auto& row : _outcomeRows)
        if (row) engine::Destroy(row.Get());
    _outcomeRows.clear();
    _selection.Clear();
    if (_countOfSelectedItems) _countOfSelectedItems->text = _selection.CounterText();
}
