/*
 * Carries out purchases and sales against the saved inventory and coins, and answers questions
 * about owned copies. Buy and Sell make all their checks before the first change, so a refusal
 * leaves the save as it was; after that a Storage::Batch spans the changes. IsCopy decides
 * throughout what counts as a copy of a record. CopyToSell only picks an entry: Sell checks
 * ownership and the lock again for the id it is given.
 */
#include "game/market/MarketTrade.h"

#include "engine/core/Debug.h"
#include "game/common/AdQuiet.h"
#include "game/common/Counter.h"
#include "game/customization/CustomizationRules.h"
#include "game/market/MarketTunables.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/DropHistory.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <string>

namespace MarketTrade {
namespace {

// The type test matters as well as the id, since an item of another kind could carry the same id
// text.
bool IsCopy(const StorageItem& entry, const Weapon& weapon) {
    return (entry.itemType == ItemType::Weapon || entry.itemType == ItemType::Fragment) &&
           entry.itemId == std::to_string(weapon.id);
}

} // namespace

bool CanAfford(float price, float coins) {
    return coins >= price;
}

float PriceWithoutCommission(float price) {
    return price * kCommissionMarkup;
}

// The first match is the oldest only while the inventory keeps its entries in the order they were
// added.
std::optional<int> OldestCopy(const Weapon& weapon) {
    for (const StorageItem& entry : Storage::GetStorage().storageItems)
        if (IsCopy(entry, weapon)) return entry.storageId;
    return std::nullopt;
}

int Decorations(int storageId) {
    const CustomData* custom = WeaponCustomization::FindCustom(storageId);
    return custom ? static_cast<int>(custom->CustomElementData.size()) : 0;
}

int OwnedCopies(const Weapon& weapon) {
    int count = 0;
    for (const StorageItem& entry : Storage::GetStorage().storageItems)
        count += IsCopy(entry, weapon) ? 1 : 0;
    return count;
}

// The scan cannot stop at the first good candidate, because the chosen entry may come later and
// wins outright. It wins even when locked, and Sell then refuses it. Without a chosen match,
// locked copies are passed over, and the result is empty if no other copy remains.
std::optional<int> CopyToSell(const Weapon& weapon, std::optional<int> chosen) {
    std::optional<int> plainest;
    int fewest = 0;
    for (const StorageItem& entry : Storage::GetStorage().storageItems) {
        if (!IsCopy(entry, weapon)) continue;
        if (chosen && entry.storageId == *chosen) return entry.storageId;
        if (ItemLocks::IsLocked(entry.storageId, entry.itemId)) continue; // kept by the player
        int decorations = Decorations(entry.storageId);
        // The strict comparison keeps the earlier entry on a tie: with 2, 0 and 0 decorations, the
        // second entry is taken and the third does not replace it.
        if (!plainest || decorations < fewest) {
            plainest = entry.storageId;
            fewest = decorations;
        }
    }
    return plainest;
}

std::optional<int> Buy(const Weapon& weapon) {
    // A price below zero marks a record that is not traded. It has to be caught before the balance
    // check, which any balance of zero or more would pass.
    if (weapon.price < 0) {
        engine::Debug::LogWarning("The market does not sell " + weapon.weaponName + ": it has no price");
        return std::nullopt;
    }
    if (!CanAfford(weapon.price, Storage::Coins())) {
        engine::Debug::LogWarning("The balance does not cover " + weapon.weaponName + "; nothing was bought");
        return std::nullopt;
    }
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kMarketBuy);
    CountUpPref(BattlePassCore::DailyBuyTag());
    CountUpPref(BattlePassCore::BuyTag());
    Storage::RemoveMoney(weapon.price);
    // The same type goes to the inventory and the history, and IsCopy accepts both kinds, so a
    // bought fragment can be sold back.
    const ItemType type = weapon.isFragment ? ItemType::Fragment : ItemType::Weapon;
    int storageId = Storage::AddItem(type, std::to_string(weapon.id));
    row.result = DropHistory::ItemText(type, std::to_string(weapon.id));
    DropHistory::Record(row);
    AdQuiet::Hold();
    return storageId;
}

bool Sell(const Weapon& weapon, int storageId) {
    if (weapon.price < 0) {
        engine::Debug::LogWarning("The market does not buy " + weapon.weaponName + ": it has no price");
        return false;
    }
    const StorageItem* owned = nullptr;
    for (const StorageItem& entry : Storage::GetStorage().storageItems)
        if (entry.storageId == storageId) {
            owned = &entry;
            break;
        }
    // Covers an id no longer in the inventory as well as one that now belongs to a different item.
    if (!owned || !IsCopy(*owned, weapon)) {
        engine::Debug::LogWarning("Inventory entry " + std::to_string(storageId) + " is not a copy of " +
                                  weapon.weaponName + "; nothing was sold");
        return false;
    }
    if (ItemLocks::IsLocked(storageId, owned->itemId)) {
        engine::Debug::LogWarning("Inventory entry " + std::to_string(storageId) +
                                  " is locked; it is not sold until it is unlocked");
        return false;
    }
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kMarketSell);
    // The entry's text must be taken while the entry still exists, so this comes before
    // RemoveItem. The owned pointer refers into the inventory too and must not be used after the
    // removal.
    row.result = DropHistory::EntryText(storageId);
    Storage::RemoveItem(storageId);
    Storage::AddMoney(weapon.price);
    DropHistory::Record(row);
    CountUpPref(BattlePassCore::DailySellTag());
    CountUpPref(BattlePassCore::SellTag());
    return true;
}

} // namespace MarketTrade
