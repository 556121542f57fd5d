#pragma once
#include "game/data/ItemType.h"
#include "game/inventory/InventoryTunables.h"

#include <optional>
#include <vector>

struct CustomData;
struct Rarity;
struct Weapon;
struct WeaponDatabase;

// The rules of an inventory tile, apart from the tile: what its menu offers, what it sells for, what
// stripping its customisation costs, and which fragments an exchange or a creation takes.
namespace ItemRules {

inline constexpr int kFragmentsPerTrade = 10;
inline constexpr int kNamelessFragmentId = 803; // the last tier of fragments: nothing to exchange it for

// What a tile knows when its menu opens.
struct MenuInput {
    ItemType type = ItemType::Weapon;
    const Weapon* weapon = nullptr; // the catalogue record of a weapon or fragment; null when it has none
    const Rarity* rarity = nullptr; // the weapon's tier, null when it has none
    int fragments = 0;              // the size of a fragment stack
    bool customised = false;        // stickers or a charm are on the weapon
};

// The buttons the menu shows.
struct MenuPlan {
    bool openOrInspect = false; // open a container, inspect a weapon
    bool sell = false;
    bool market = false;
    bool crafting = false;
    bool removeCustom = false;
    bool use = false; // apply a sticker or charm
    bool create = false;
    bool exchange = false;
    bool operator==(const MenuPlan&) const = default;
};

MenuPlan PlanMenu(const MenuInput& input);

// Whether a weapon can be sold, listed and crafted: the catalogue marks the ones that cannot with price -1.
bool IsSellable(const Weapon& weapon);
// A tier crafting works on: every tier but the case-only and the nameless ones.
bool IsCraftableTier(const Rarity* rarity);

// The value the stickers and charm of a record add to a single sale: the sum of their catalogue prices,
// whatever their sign (an item the catalogue lacks adds nothing). Selling all counts only prices above zero.
float AppliedItemsPrice(const CustomData* record, const WeaponDatabase& weapons);
// A single tile's sale price: the weapon's price and its customisation's value.
float SalePrice(const Weapon& weapon, float customValue);

// Stripping a weapon's customisation: refused below the threshold or when there is nothing on it;
// otherwise the items go back to the inventory and the fee is paid.
struct StripPlan {
    bool allowed = false;
    std::vector<int> returned; // item ids, in the order they were applied
    float fee = 0;
};
StripPlan PlanStrip(float coins, const CustomData* record);

// The fragments a creation or an exchange takes from a stack: its last ten ids, from the end; nothing when
// it holds fewer than ten. A tile holds its stack newest first, so a trade takes the ten oldest fragments.
std::optional<std::vector<int>> TakeTen(const std::vector<int>& stackStorageIds);
// The fragment an exchange gives for ten of this one: the next id, or nothing at the last tier.
std::optional<int> ExchangeResult(const Weapon& fragment);

// Applies a strip plan to the entry in one save: the customisation record is emptied, the items come
// back and the fee is paid, all of it or none of it. False (and nothing changed) when not allowed.
bool Strip(int storageId, const StripPlan& plan);
// Replaces the ten fragments with one of the next tier, in one save.
void Exchange(const std::vector<int>& ten, int result);

} // namespace ItemRules
