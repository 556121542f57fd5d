#include "game/inventory/SellAllSale.h"

#include "engine/core/Debug.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/InventoryTunables.h"
#include "game/storage/DropHistory.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <unordered_map>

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

} // namespace

Sale PlanSale() {
    const auto byId = WeaponsById();
    std::unordered_map<int, const CustomData*> customs;
    for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        customs.emplace(d.StorageId, &d);

    Sale sale;
    int unknown = 0;
    for (const StorageItem& entry : Storage::GetStorage().storageItems) {
        if (entry.itemType != ItemType::Weapon) continue;
        if (ItemLocks::IsLocked(entry.storageId, entry.itemId)) continue; // kept by the player
        std::optional<int> id = ParseInt32(entry.itemId);
        auto it = id ? byId.find(*id) : byId.end();
        if (it == byId.end()) {
            ++unknown;
            continue;
        }
        const Weapon& weapon = *it->second;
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
