#pragma once
#include "game/storage/CustomData.h"
#include "game/storage/StorageItem.h"

#include <vector>

struct Weapon;

namespace WeaponCustomization {

// A weapon carries one charm at most and four stickers at most; the two limits are independent.
inline constexpr int kMaxCharms = 1;
inline constexpr int kMaxStickers = 4;

// The applied elements of one weapon by kind; elements whose item the catalogue lacks count as neither.
struct ElementCount {
    int stickers = 0;
    int charms = 0;
};

// The customisation record of the inventory entry, or null.
const CustomData* FindCustom(int storageId);
CustomData* FindCustomMutable(int storageId);
ElementCount CountElements(const CustomData* custom);

// Whether a weapon that already carries `count` can take one more of `element` (a sticker or a charm).
bool CanTake(const Weapon& element, const ElementCount& count);

// Whether the catalogue record can carry stickers and charms: a skin, not a knife, charm, sticker or
// fragment.
bool TakesCustomisation(const Weapon& weapon);

// The inventory's weapon entries that can still take `element`, in stored order; none for an item that is
// neither a sticker nor a charm.
std::vector<StorageItem> OfferedWeapons(const Weapon& element);

} // namespace WeaponCustomization
