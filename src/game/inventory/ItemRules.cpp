/*
 * Decides what an item's menu offers and what sales, strips and trades cost or yield, then carries
 * out strips and exchanges. The planning functions change nothing, so their results can be shown
 * or checked first. Strip and Exchange write to Storage and log a DropHistory row within one
 * batch. Strip takes the plan from PlanStrip; Exchange takes the ids from TakeTen and the result
 * of ExchangeResult.
 */
#include "game/inventory/ItemRules.h"

#include "engine/core/Debug.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <string>

namespace ItemRules {

bool IsSellable(const Weapon& weapon) {
    return weapon.price != -1;
}

// A null tier counts as not craftable.
bool IsCraftableTier(const Rarity* rarity) {
    return rarity && rarity->chanceId != "CASE4" && rarity->chanceId != "NAME1";
}

MenuPlan PlanMenu(const MenuInput& in) {
    MenuPlan plan;
    if (in.type == ItemType::Fragment) {
        plan.market = true;
        // A stack of nine gets only the market button; ten or more add create, and exchange too
        // unless the id is 803 or the record is null.
        if (in.fragments >= kFragmentsPerTrade) {
            plan.create = true;
            plan.exchange = in.weapon && in.weapon->id != kNamelessFragmentId;
        }
        return plan;
    }
    plan.openOrInspect = true;
    // Containers and weapons without a catalogue record stop here, with the open or inspect button
    // alone.
    if (in.type != ItemType::Weapon || !in.weapon) return plan;
    const Weapon& w = *in.weapon;
    bool applicable = w.isSticker || w.isCharm;
    plan.sell = IsSellable(w);
    plan.market = IsSellable(w);
    plan.removeCustom = in.customised;
    // A sticker priced 5 can be sold, listed and used, but not crafted.
    plan.crafting = IsSellable(w) && !applicable && IsCraftableTier(in.rarity);
    plan.use = applicable;
    return plan;
}

float AppliedItemsPrice(const CustomData* record, const WeaponDatabase& weapons) {
    if (!record) return 0;
    float sum = 0;
    // Negative prices count too: items at 3 and -1 add 2.
    for (const CustomElementData& element : record->CustomElementData)
        if (const Weapon* w = FindWeaponById(element.itemId, weapons.weapons)) sum += w->price;
    return sum;
}

float SalePrice(const Weapon& weapon, float customValue) {
    return weapon.price + customValue;
}

StripPlan PlanStrip(float coins, const CustomData* record) {
    StripPlan plan;
    if (coins < kStripThreshold || !record) return plan;
    plan.allowed = true;
    plan.fee = kStripFee;
    for (const CustomElementData& element : record->CustomElementData)
        plan.returned.push_back(element.itemId);
    return plan;
}

std::optional<std::vector<int>> TakeTen(const std::vector<int>& stack) {
    // This check also keeps rbegin() + 10 within the stack. With twelve ids, indexes 11 down to 2
    // are taken and the first two stay.
    if (stack.size() < static_cast<std::size_t>(kFragmentsPerTrade)) return std::nullopt;
    return std::vector<int>(stack.rbegin(), stack.rbegin() + kFragmentsPerTrade);
}

std::optional<int> ExchangeResult(const Weapon& fragment) {
    if (fragment.id == kNamelessFragmentId) return std::nullopt;
    return fragment.id + 1;
}

bool Strip(int storageId, const StripPlan& plan) {
    if (!plan.allowed) return false;
    CustomData* record = nullptr;
    for (CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        if (d.StorageId == storageId) {
            record = &d;
            break;
        }
    // Leaving before the batch opens means a missing record changes nothing.
    if (!record) return false;
    for (int id : plan.returned)
        if (!FindWeaponById(id))
            engine::Debug::LogWarning("Item " + std::to_string(id) + " taken off inventory entry " +
                                      std::to_string(storageId) +
                                      " is not in the catalogue; it goes back to the inventory as it was");
    Storage::Batch batch;
    // The fee is a payment like any other: its row keeps the balance chain of the history whole.
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kStrip);
    row.container = DropHistory::EntryText(storageId);
    // Counted before the items are added, so that Gained can tell the new entries from the old.
    const std::size_t entriesBefore = Storage::GetStorage().storageItems.size();
    // The ids to give back live in the plan's own copy, so emptying the record does not lose them.
    record->CustomElementData.clear();
    for (int id : plan.returned)
        Storage::AddItem(ItemType::Weapon, std::to_string(id));
    Storage::RemoveMoney(plan.fee);
    row.result = DropHistory::Gained(row, entriesBefore);
    DropHistory::Record(row);
    return true;
}

void Exchange(const std::vector<int>& ten, int result) {
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kExchange);
    // The row names the ten entries while they are still in storage.
    row.container = DropHistory::EntriesText(ten);
    Storage::RemoveItems(ten);
    Storage::AddItem(ItemType::Fragment, std::to_string(result));
    row.result = DropHistory::ItemText(ItemType::Fragment, std::to_string(result));
    DropHistory::Record(row);
}

} // namespace ItemRules
