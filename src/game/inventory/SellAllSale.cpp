#include "game/inventory/SellAllSale.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/InventoryTunables.h"
#include "game/storage/DropHistory.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <functional>
#include <limits>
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

// What selling all makes of one entry.
struct Priced {
    enum Kind { Kept, Unknown, Sold } kind = Kept; // Kept: no weapon, locked, or unsellable
    float price = 0;
};

struct Lookup {
    std::unordered_map<int, const Weapon*> byId = WeaponsById();
    std::vector<const Weapon*> table = WeaponTable();
    // Most players lock nothing: then no entry is looked up among the locks.
    bool anyLocks = !engine::PlayerPrefs::GetString(ItemLocks::kKey).empty();

    Priced Of(const StorageItem& entry) const {
        if (entry.itemType != ItemType::Weapon) return {};
        if (anyLocks && ItemLocks::IsLocked(entry.storageId, entry.itemId)) return {}; // kept by the player
        std::optional<int> id = ParseInt32(entry.itemId);
        const Weapon* found = nullptr;
        if (id && !table.empty()) {
            if (*id >= 0 && static_cast<std::size_t>(*id) < table.size())
                found = table[static_cast<std::size_t>(*id)];
        } else if (id) {
            auto it = byId.find(*id);
            if (it != byId.end()) found = it->second;
        }
        if (!found) return {Priced::Unknown, 0};
        if (found->price < 0) return {};
        return {Priced::Sold, found->price};
    }
};

// What an entry holds, as a number that tells two items apart.
std::uint64_t ItemOf(const StorageItem& entry) {
    return std::hash<std::string>{}(entry.itemId) * 31 + static_cast<std::uint64_t>(entry.itemType);
}

void WarnOfUnknown(int unknown) {
    if (unknown > 0)
        engine::Debug::LogWarning("Selling all leaves " + std::to_string(unknown) +
                                  " weapon entries that name no catalogue weapon in the inventory");
}

} // namespace

Sale PlanSale() {
    const Lookup lookup;
    std::unordered_map<int, const CustomData*> customs;
    for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        customs.emplace(d.StorageId, &d);

    Sale sale;
    int unknown = 0;
    for (const StorageItem& entry : Storage::GetStorage().storageItems) {
        const Priced priced = lookup.Of(entry);
        unknown += priced.kind == Priced::Unknown;
        if (priced.kind != Priced::Sold) continue;
        float value = priced.price;
        if (auto c = customs.find(entry.storageId); c != customs.end())
            value += AppliedItemsPriceAboveZero(*c->second, lookup.byId);
        sale.total += value;
        sale.storageIds.push_back(entry.storageId);
    }
    WarnOfUnknown(unknown);
    return sale;
}

float SaleTotal::Total() {
    const auto& items = Storage::GetStorage().storageItems;
    std::string locks = engine::PlayerPrefs::GetString(ItemLocks::kKey);
    const bool again = !known_ || loads_ != Storage::Loads() || catalogue_ != DataBaseHandler::Generation() ||
                       locks != locks_;
    if (!again && revision_ == Storage::Revision()) return total_;
    const Lookup lookup;
    auto price = [&](const StorageItem& entry) {
        const Priced priced = lookup.Of(entry);
        return Entry{entry.storageId, priced.kind == Priced::Sold ? priced.price : -1.0f, ItemOf(entry),
                     priced.kind == Priced::Unknown};
    };
    if (again) {
        entries_.clear();
        entries_.reserve(items.size());
        for (const StorageItem& entry : items)
            entries_.push_back(price(entry));
    } else {
        // Between loads entries are only appended and removed: the kept ones come in the order they were
        // priced, and whatever follows the last of them is new. An id is given again once every entry above
        // it went, so the matches are checked from the last back to the first of the same item.
        std::size_t i = 0, kept = 0;
        const std::size_t known = entries_.size();
        for (std::size_t j = 0; j < items.size() && i < known; ++j) {
            while (i < known && entries_[i].storageId != items[j].storageId)
                ++i;
            if (i == known) break;
            if (kept != i) entries_[kept] = entries_[i];
            ++kept;
            ++i;
        }
        while (kept > 0 && entries_[kept - 1].item != ItemOf(items[kept - 1]))
            --kept;
        entries_.resize(kept);
        for (std::size_t j = kept; j < items.size(); ++j)
            entries_.push_back(price(items[j]));
    }
    // The stickers' and charms' share of each decorated entry, by storage id, the first record of an id
    // counting.
    const auto& records = Storage::GetCustomStorage().CustomDataItem;
    std::vector<std::pair<int, float>> applied;
    applied.reserve(records.size());
    for (const CustomData& d : records)
        applied.emplace_back(d.StorageId, AppliedItemsPriceAboveZero(d, lookup.byId));
    std::stable_sort(applied.begin(), applied.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    applied.erase(std::unique(applied.begin(), applied.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  applied.end());
    // Summed in storage order, as the sale itself sums. Ids rise along the storage, so the shares are met on
    // the way; a save whose ids do not rise has each looked up.
    float total = 0;
    int unknown = 0;
    auto next = applied.begin();
    int last = std::numeric_limits<int>::min();
    for (const Entry& e : entries_) {
        unknown += e.unknown;
        if (e.price < 0) continue;
        float value = e.price;
        if (e.storageId < last)
            next = std::lower_bound(applied.begin(), applied.end(), e.storageId,
                                    [](const auto& a, int id) { return a.first < id; });
        last = e.storageId;
        while (next != applied.end() && next->first < e.storageId)
            ++next;
        if (next != applied.end() && next->first == e.storageId) value += next->second;
        total += value;
    }
    if (unknown != unknown_) WarnOfUnknown(unknown);
    unknown_ = unknown;
    total_ = total;
    known_ = true;
    loads_ = Storage::Loads();
    revision_ = Storage::Revision();
    catalogue_ = DataBaseHandler::Generation();
    locks_ = std::move(locks);
    return total_;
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
    // Open until the function returns, so the removal, the payment and the history row fall into
    // one batch.
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSellAll);
    row.result = DropHistory::EntriesText(sale.storageIds);
    Storage::RemoveItems(sale.storageIds);
    Storage::AddMoney(payment);
    DropHistory::Record(row);
}

} // namespace SellAll
