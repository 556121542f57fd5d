#include "game/inventory/CraftingSystem.h"
#include "game/common/TypeBack.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

std::string Percent(float share) {
    return NumberFormat::Format(share * 100.0f, "0.#") + " %";
}

} // namespace

CraftingItem* CraftingSystem::MakeTile(const StorageItem& entry, bool checked) {
    if (!_content) return nullptr;
    engine::GameObject* go = engine::Resources::Instantiate(kItemTemplate, _content.Get());
    auto* tile = go ? go->GetComponent<CraftingItem>() : nullptr;
    if (!tile) return nullptr;
    tile->Init(entry, this, checked);
    _craftingItems.emplace_back(tile);
    return tile;
}

void CraftingSystem::GenerateObjectsForCrafting(int storageId) {
    if (_selectButton) _selectButton->SetInteractable(false);
    for (auto& tile : _craftingItems)
        if (tile) engine::Destroy(tile->gameObject());
    _craftingItems.clear();
    _selection.Clear();

    const std::vector<int> candidates = Crafting::Candidates(storageId);
    if (candidates.empty())
        engine::Debug::LogWarning("Inventory entry " + std::to_string(storageId) +
                                  " is no owned weapon; there is nothing to craft");
    std::unordered_map<int, const StorageItem*> entries;
    entries.reserve(Storage::GetStorage().storageItems.size());
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        entries.try_emplace(e.storageId, &e);
    _craftingItems.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        auto it = entries.find(candidates[i]);
        if (it == entries.end()) continue;
        MakeTile(*it->second, i == 0);
        if (i == 0) _selection.Click(candidates[i]);
    }
    Refresh();
}

void CraftingSystem::Click(int storageId, CraftingItem* item) {
    using R = Crafting::Selection::Result;
    R result = _selection.Click(storageId);
    if (result == R::Full) return;
    if (item && item->CheckMark()) item->CheckMark()->SetActive(result == R::Selected);
    Refresh();
}

void CraftingSystem::Refresh() {
    if (_countOfSelectedItems) _countOfSelectedItems->text = _selection.CounterText();
    Crafting::Plan plan = Crafting::PlanCraft(_selection.StorageIds());
    if (_selectButton) _selectButton->SetInteractable(plan.possible);
    ShowOutcome(plan);
}

void CraftingSystem::ShowOutcome(const Crafting::Plan& plan) {
    for (auto& row : _outcomeRows)
        if (row) engine::Destroy(row.Get());
    _outcomeRows.clear();
    // The odds follow the tier of the first chosen entry even before ten are chosen.
    std::vector<int> ids = _selection.StorageIds();
    const Weapon* reference = ids.empty() ? nullptr : Crafting::GetWeapon(ids.front());
    const Rarity* to = reference ? Crafting::NextTier(Crafting::GetRarityOfStorageId(reference)) : nullptr;
    std::vector<const Weapon*> pool =
        plan.possible ? plan.pool
                      : (to ? Crafting::Pool(to, reference->isStatTrack) : std::vector<const Weapon*>{});
    if (_noteText) {
        // Fewer than ten skins of the tier on the list: the player is told how many more to collect.
        const int listed = static_cast<int>(_craftingItems.size());
        const bool tooFew = reference && !pool.empty() && listed < 10;
        _noteText->gameObject()->SetActive(reference && (pool.empty() || tooFew));
        _noteText->text = pool.empty() ? Tr("crafting.no_higher_tier")
                                       : Tr("crafting.too_few", {std::to_string(10 - listed)});
    }
    if (_valueText) {
        _valueText->gameObject()->SetActive(!pool.empty());
        Crafting::Plan shown;
        shown.pool = pool;
        _valueText->text =
            Tr("crafting.value", {NumberFormat::Format(Crafting::ExpectedValue(shown), "0.##"),
                                  NumberFormat::Format(Crafting::SelectionValue(ids), "0.##")});
    }
    if (!_outcomeContent || pool.empty()) return;
    const float share = 1.0f / static_cast<float>(pool.size());
    for (const Weapon* w : pool) {
        engine::GameObject* row = engine::Resources::Instantiate(kOutcomeTemplate, _outcomeContent.Get());
        if (!row) return;
        if (auto* picture = row->Find("Picture")) picture->GetComponent<engine::Image>()->sprite = w->sprite;
        if (auto* name = row->Find("Name")) name->GetComponent<engine::Text>()->text = w->weaponName;
        if (auto* chance = row->Find("Chance")) chance->GetComponent<engine::Text>()->text = Percent(share);
        _outcomeRows.emplace_back(row);
    }
}

void CraftingSystem::FillTen() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    struct Priced {
        float value;
        std::size_t order;
        int storageId;
    };
    std::vector<Priced> priced;
    for (std::size_t i = 0; i < _craftingItems.size(); ++i) {
        const CraftingItem* tile = _craftingItems[i].Get();
        if (!tile) continue;
        const Weapon* weapon = Crafting::GetWeapon(tile->item().storageId);
        if (!weapon) continue;
        const CustomData* custom = WeaponCustomization::FindCustom(tile->item().storageId);
        priced.push_back({ItemRules::SalePrice(*weapon, ItemRules::AppliedItemsPrice(
                                                            custom, DataBaseHandler::WeaponDatabase())),
                          i, tile->item().storageId});
    }
    std::sort(priced.begin(), priced.end(), [](const Priced& a, const Priced& b) {
        return a.value != b.value ? a.value < b.value : a.order < b.order;
    });
    _selection.Clear();
    for (std::size_t i = 0; i < priced.size() && !_selection.Full(); ++i)
        _selection.Click(priced[i].storageId);
    for (auto& tile : _craftingItems)
        if (tile && tile->CheckMark())
            tile->CheckMark()->SetActive(_selection.Contains(tile->item().storageId));
    Refresh();
}

void CraftingSystem::Craft() {
    int decorated = 0;
    for (int id : _selection.StorageIds())
        if (const CustomData* custom = WeaponCustomization::FindCustom(id);
            custom && !custom->CustomElementData.empty())
            ++decorated;
    if (decorated > 0 && _decoratedWarning && Crafting::PlanCraft(_selection.StorageIds()).possible) {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (_decoratedWarningText)
            _decoratedWarningText->text = Tr("crafting.decorated_warning", {std::to_string(decorated)});
        _decoratedWarning->SetActive(true);
        return;
    }
    CraftAnyway();
}

void CraftingSystem::CraftAnyway() {
    if (_decoratedWarning) _decoratedWarning->SetActive(false);
    if (SoundContoller::instance) SoundContoller::instance->Click();
    const Weapon* result = Crafting::Craft(_selection.StorageIds());
    if (!result) return;
    _selection.Clear();
    if (Navigation* hub = Navigation::Current()) hub->OpenInspectWeapon(*result, 0, TypeBack::Inventory);
    // A craft is made of no container, so there is none to open another of.
    if (DropResult* shown = _result.Get())
        shown->Show(result, DisplayTier(*result),
                    DropResult::NewestEntry(ItemType::Weapon, std::to_string(result->id)), std::nullopt);
}

void CraftingSystem::OnDisable() {
    if (_decoratedWarning) _decoratedWarning->SetActive(false);
    for (auto& tile : _craftingItems)
        if (tile) engine::Destroy(tile->gameObject());
    _craftingItems.clear();
    for (auto& row : _outcomeRows)
        if (row) engine::Destroy(row.Get());
    _outcomeRows.clear();
    _selection.Clear();
    if (_countOfSelectedItems) _countOfSelectedItems->text = _selection.CounterText();
}
