#include "game/inventory/SellAllSale.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/InventoryTunables.h"
#include "game/storage/DropHistory.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace SellAll {
namespace {

// The first catalogue record of each id, as the linear lookup would find it.
std::unordered_map<int, const Weapon*> WeaponsById() {
    std::unordered_map<int, const Weapon*> byId;
    const auto& weapons = DataBaseHandler::WeaponDatabase().weapons;
    byId.reserve(weapons.size());
    for (const Weapon& w : weapons)
        byId.emplace(w.id, &w);
    return byId;
}

float AppliedItemsPriceAboveZero(const CustomData& record,
                                 const std::unordered_map<int, const Weapon*>& byId) {
    float sum = 0;
    for (const CustomElementData& element : record.CustomElementData) {
        auto it = byId.find(element.itemId);
        if (it != byId.end() && it->second->price > 0) sum += it->second->price;
    }
    return sum;
}

// The first catalogue record of each id, indexed by id; a catalogue of ids too far apart for a table has
// none.
std::vector<const Weapon*> WeaponTable() {
    const auto& weapons = DataBaseHandler::WeaponDatabase().weapons;
    int top = -1;
    for (const Weapon& w : weapons)
        top = std::max(top, w.id);
    std::vector<const Weapon*> table;
    if (top < 0 || static_cast<std::size_t>(top) > 16 * weapons.size() + 4096) return table;
    table.assign(static_cast<std::size_t>(top) + 1, nullptr);
    for (const Weapon& w : weapons)
        if (w.id >= 0 && !table[static_cast<std::size_t>(w.id)]) table[static_cast<std::size_t>(w.id)] = &w;
    return table;
}

} // namespace

Sale PlanSale() {
    const auto byId = WeaponsById();
    const auto table = WeaponTable();
    std::unordered_map<int, const CustomData*> customs;
    for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        customs.emplace(d.StorageId, &d);
    // Most players lock nothing: then no entry is looked up among the locks.
    const bool anyLocks = !engine::PlayerPrefs::GetString(ItemLocks::kKey).empty();

    Sale sale;
    int unknown = 0;
    for (const StorageItem& entry : Storage::GetStorage().storageItems) {
        if (entry.itemType != ItemType::Weapon) continue;
        if (anyLocks && ItemLocks::IsLocked(entry.storageId, entry.itemId)) continue; // kept by the player
        std::optional<int> id = ParseInt32(entry.itemId);
        const Weapon* found = nullptr;
        if (id && !table.empty()) {
            if (*id >= 0 && static_cast<std::size_t>(*id) < table.size())
                found = table[static_cast<std::size_t>(*id)];
        } else if (id) {
            auto it = byId.find(*id);
            if (it != byId.end()) found = it->second;
        }
        if (!found) {
            ++unknown;
            continue;
        }
        const Weapon& weapon = *found;
        if (weapon.price < 0) continue;
        float value = weapon.price;
        if (auto c = customs.find(entry.storageId); c != customs.end())
            value += AppliedItemsPriceAboveZero(*c->second, byId);
        sale.total += value;
        sale.storageIds.push_back(entry.storageId);
    }
    if (unknown > 0)
        engine::Debug::LogWarning("Selling all leaves " + std::to_string(unknown) +
                                  " weapon entries that name no catalogue weapon in the inventory");
    return sale;
}

float AppliedItemsPriceAboveZero(int storageId) {
    for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        if (d.StorageId == storageId) return AppliedItemsPriceAboveZero(d, WeaponsById());
    return 0;
}

float Payout(float total) {
    return total + total * kSellAllDeduction;
}

void Complete(const Sale& sale, float payment) {
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSellAll);
    row.result = DropHistory::EntriesText(sale.storageIds);
    Storage::RemoveItems(sale.storageIds);
    Storage::AddMoney(payment);
    DropHistory::Record(row);
}

} // namespace SellAll
