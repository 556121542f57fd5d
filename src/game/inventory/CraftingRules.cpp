/*
 * Decides what ten inventory entries can be crafted into and carries the craft out. Storage ids
 * are resolved through the live inventory to catalogue records, and a record's tier is the first
 * one that its rarity ids name. Candidates offers the matching entries, PlanCraft checks a
 * selection without changing anything, and Craft makes its own plan before it touches storage.
 * Tiers are compared by address, so they must all come from the catalogue in use.
 */
#include "game/inventory/CraftingRules.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/common/Counter.h"
#include "game/data/CatalogueLookup.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/DropHistory.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <unordered_map>

namespace Crafting {
namespace {

// Returns a pointer into the live inventory list, so it must not be kept across adding or removing
// items.
const StorageItem* Entry(int storageId) {
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        if (e.storageId == storageId) return &e;
    return nullptr;
}

// The type is tested before the lookup because the itemId of a case, box or gift does not refer to
// a weapon record.
const Weapon* RecordOf(const StorageItem& entry) {
    if (entry.itemType != ItemType::Weapon && entry.itemType != ItemType::Fragment) return nullptr;
    return FindWeapon(entry.itemId);
}

bool NeverPartner(const Weapon& w) {
    return w.isKnife || w.isCharm || w.isSticker || w.price < 0;
}

// An empty chanceId is refused, since it would otherwise match every record that leaves a rarity
// id blank.
bool NamesTier(const Weapon& w, const Rarity& tier) {
    return !tier.chanceId.empty() && (w.rarityBoxId == tier.chanceId || w.rarityCaseId == tier.chanceId);
}

} // namespace

const Weapon* GetWeapon(int storageId) {
    const StorageItem* e = Entry(storageId);
    return e ? RecordOf(*e) : nullptr;
}

// The order of the tier list decides. If one rarity id names the second tier and the other the
// fourth, the record counts as the second.
const Rarity* GetRarityOfStorageId(const Weapon* weapon) {
    if (!weapon) return nullptr;
    for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities)
        if (NamesTier(*weapon, r)) return &r;
    return nullptr;
}

std::vector<int> Candidates(int storageId) {
    std::vector<int> ids;
    const Weapon* chosen = GetWeapon(storageId);
    if (!chosen) return ids;
    // The chosen entry goes in before the filters below, so it is listed even if it is a knife or
    // locked.
    ids.push_back(storageId);
    const Rarity* tier = GetRarityOfStorageId(chosen);
    // One lookup per distinct record, however large the inventory.
    std::unordered_map<std::string, const Weapon*> records;
    // Only the first entry with the chosen id is skipped, because it already leads the list.
    bool chosenSeen = false;
    for (const StorageItem& e : Storage::GetStorage().storageItems) {
        if (e.storageId == storageId && !chosenSeen) {
            chosenSeen = true;
            continue;
        }
        if (e.itemType != ItemType::Weapon && e.itemType != ItemType::Fragment) continue;
        // A null result is cached as well, so an unknown id is looked up just once per call.
        auto [it, added] = records.try_emplace(e.itemId, nullptr);
        if (added) it->second = FindWeapon(e.itemId);
        const Weapon* w = it->second;
        if (!w || NeverPartner(*w) || w->isStatTrack != chosen->isStatTrack) continue;
        if (ItemLocks::IsLocked(e.storageId, e.itemId)) continue; // kept by the player
        // Two records without a tier both give null here and therefore match each other.
        if (GetRarityOfStorageId(w) != tier) continue;
        ids.push_back(e.storageId);
    }
    return ids;
}

// Finds the tier by its address, so a copy of a Rarity would give null. Writing i + 1 < size()
// also keeps an empty list from wrapping below zero.
const Rarity* NextTier(const Rarity* tier) {
    const auto& tiers = DataBaseHandler::RarityDatabase().rarities;
    if (!tier) return tiers.empty() ? nullptr : &tiers.front();
    for (std::size_t i = 0; i + 1 < tiers.size(); ++i)
        if (&tiers[i] == tier) return &tiers[i + 1];
    return nullptr;
}

std::vector<const Weapon*> Pool(const Rarity* tier, bool statTrack) {
    std::vector<const Weapon*> pool;
    if (!tier) return pool;
    // Either rarity id is enough, so a record whose two ids name different tiers belongs to both
    // pools.
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (NamesTier(w, *tier) && !NeverPartner(w) && !w.isFragment && w.isStatTrack == statTrack)
            pool.push_back(&w);
    return pool;
}

// Stops at the first obstacle and puts it in the reason. Fields worked out before that point stay
// filled, but possible turns true only at the very end.
Plan PlanCraft(const std::vector<int>& selection) {
    Plan plan;
    if (static_cast<int>(selection.size()) != kSelectionLimit) {
        plan.reason = "ten entries are needed, " + std::to_string(selection.size()) + " are chosen";
        return plan;
    }
    plan.reference = GetWeapon(selection.front());
    if (!plan.reference) {
        plan.reason = "the first chosen entry is not an owned weapon";
        return plan;
    }
    plan.from = GetRarityOfStorageId(plan.reference);
    std::vector<int> seen;
    for (int id : selection) {
        const Weapon* w = GetWeapon(id);
        // Ten ids must stand for ten separate entries; a repeated id would pay for the craft with
        // fewer.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            plan.reason = "entry " + std::to_string(id) + " is chosen twice";
            return plan;
        }
        seen.push_back(id);
        // Candidates lists the chosen entry without a lock test, so a locked one is stopped here.
        if (ItemLocks::IsLocked(id)) {
            plan.reason = "entry " + std::to_string(id) + " is locked";
            return plan;
        }
        // The first entry goes through this test too, so a sticker, a charm or an untradable
        // record cannot serve as the reference.
        if (!w || w->isStatTrack != plan.reference->isStatTrack || GetRarityOfStorageId(w) != plan.from ||
            w->isCharm || w->isSticker || w->price < 0) {
            plan.reason = "entry " + std::to_string(id) + " is not a partner of the first";
            return plan;
        }
    }
    // Entries without a tier craft into the first tier, since NextTier turns null into the front
    // of the list.
    plan.to = NextTier(plan.from);
    if (!plan.to) {
        plan.reason = "there is no tier above " + (plan.from ? plan.from->chanceName : std::string("none"));
        return plan;
    }
    plan.pool = Pool(plan.to, plan.reference->isStatTrack);
    if (plan.pool.empty()) {
        plan.reason = "tier " + plan.to->chanceName + " holds no skin to craft into";
        return plan;
    }
    plan.possible = true;
    return plan;
}

// Prices of 1, 2 and 6 give 9 / 3 = 3. Only the pool is read, so a plan with nothing else filled
// in is enough.
float ExpectedValue(const Plan& plan) {
    if (plan.pool.empty()) return 0;
    double sum = 0;
    for (const Weapon* w : plan.pool)
        sum += w->price;
    return static_cast<float>(sum / static_cast<double>(plan.pool.size()));
}

float SelectionValue(const std::vector<int>& selection) {
    float sum = 0;
    // Unknown entries and prices below zero add nothing, so an untradable record cannot lower the
    // sum.
    for (int id : selection)
        if (const Weapon* w = GetWeapon(id); w && w->price > 0) sum += w->price;
    return sum;
}

const Weapon* Craft(const std::vector<int>& selection) {
    Plan plan = PlanCraft(selection);
    if (!plan.possible) {
        engine::Debug::LogWarning("Nothing was crafted and nothing taken: " + plan.reason);
        return nullptr;
    }
    // A possible plan has a pool that is not empty, so there is a skin to draw.
    const Weapon* result = plan.pool[engine::Random::Range(0, static_cast<int>(plan.pool.size()))];
    // Lives until the function returns, so the removal, the new item, the counters and the history
    // row all fall within one batch.
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kCraft);
    // The entries have to be described before RemoveItems, while they can still be found in the
    // inventory.
    row.container = DropHistory::EntriesText(selection);
    Storage::RemoveItems(selection);
    Storage::AddItem(ItemType::Weapon, std::to_string(result->id));
    CountUpPref(BattlePassCore::DailyCraftTag());
    CountUpPref(BattlePassCore::CraftTag());
    row.result = DropHistory::ItemText(ItemType::Weapon, std::to_string(result->id));
    DropHistory::Record(row);
    return result;
}

// The search comes before the limit test, so a chosen entry can be taken back even when ten are
// chosen. Erasing keeps the order: when the first entry goes, the second becomes the reference.
Selection::Result Selection::Click(int storageId) {
    auto it = std::find(_storageIds.begin(), _storageIds.end(), storageId);
    if (it != _storageIds.end()) {
        _storageIds.erase(it);
        return Result::Deselected;
    }
    if (Full()) return Result::Full;
    _storageIds.push_back(storageId);
    return Result::Selected;
}

bool Selection::Contains(int storageId) const {
    return std::find(_storageIds.begin(), _storageIds.end(), storageId) != _storageIds.end();
}

std::string Selection::CounterText() const {
    return std::to_string(Count()) + "/" + std::to_string(kSelectionLimit);
}

} // namespace Crafting
