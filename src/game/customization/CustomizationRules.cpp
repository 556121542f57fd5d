/*
 * Decides which inventory weapons can take one more sticker or charm. OfferedWeapons walks the
 * inventory, sorts out entries by their catalogue record through TakesCustomisation, then lets
 * CanTake judge the element counts of the rest. The counts are worked out from the stored records
 * on each call and kept nowhere, so an element just applied counts the next time.
 */
#include "game/customization/CustomizationRules.h"

#include "engine/core/Debug.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <string>
#include <unordered_map>

namespace WeaponCustomization {

const CustomData* FindCustom(int storageId) {
    return FindCustomMutable(storageId);
}

// The pointer leads into the stored list itself, so do not hold it across a call that adds or
// removes records.
CustomData* FindCustomMutable(int storageId) {
    for (CustomData& c : Storage::GetCustomStorage().CustomDataItem)
        if (c.StorageId == storageId) return &c;
    return nullptr;
}

ElementCount CountElements(const CustomData* custom) {
    ElementCount count;
    if (!custom) return count;
    for (const CustomElementData& element : custom->CustomElementData) {
        const Weapon* record = FindWeaponById(element.itemId);
        if (!record) continue;
        if (record->isCharm) ++count.charms;
        if (record->isSticker) ++count.stickers;
    }
    return count;
}

// Each kind is held only against its own limit: a weapon with 4 stickers and no charm refuses a
// fifth sticker but still takes a charm.
bool CanTake(const Weapon& element, const ElementCount& count) {
    if (element.isCharm && count.charms >= kMaxCharms) return false;
    if (element.isSticker && count.stickers >= kMaxStickers) return false;
    return element.isCharm || element.isSticker;
}

bool TakesCustomisation(const Weapon& weapon) {
    return !weapon.isKnife && !weapon.isCharm && !weapon.isSticker && !weapon.isFragment;
}

std::vector<StorageItem> OfferedWeapons(const Weapon& element) {
    std::vector<StorageItem> offered;
    if (!element.isSticker && !element.isCharm) {
        engine::Debug::LogWarning(element.weaponName +
                                  " is neither a sticker nor a charm; no weapon can take it");
        return offered;
    }
    // The first record of each storage id, found once rather than once per entry.
    std::unordered_map<int, const CustomData*> customs;
    // emplace leaves an id that is already present alone, which agrees with the first match
    // FindCustom returns.
    for (const CustomData& c : Storage::GetCustomStorage().CustomDataItem)
        customs.emplace(c.StorageId, &c);
    for (const StorageItem& entry : Storage::GetStorage().storageItems) {
        if (entry.itemType != ItemType::Weapon) continue;
        const Weapon* record = FindWeapon(entry.itemId);
        if (!record) {
            engine::Debug::LogWarning("Inventory entry " + std::to_string(entry.storageId) +
                                      " names item \"" + entry.itemId +
                                      "\", which the catalogue lacks; it is not offered");
            continue;
        }
        if (!TakesCustomisation(*record)) continue;
        auto custom = customs.find(entry.storageId);
        // A weapon with no customisation record passes null, which counts as 0 stickers and 0
        // charms, so it is offered.
        if (!CanTake(element, CountElements(custom == customs.end() ? nullptr : custom->second))) continue;
        offered.push_back(entry);
    }
    return offered;
}

} // namespace WeaponCustomization
