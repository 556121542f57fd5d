#pragma once
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"

#include <optional>
#include <string>
#include <vector>

// Crafting's rules: ten owned skins of one tier and one StatTrak flag become one random skin of the next
// tier. Lookups read the catalogue and the live inventory.
namespace Crafting {

inline constexpr int kSelectionLimit = 10;

// The catalogue record of a weapon or fragment entry; null (a blank weapon) for a case, box or gift entry,
// an id the catalogue does not know, or a storage id no entry has.
const Weapon* GetWeapon(int storageId);
// The first tier named by the record's rarityBoxId or rarityCaseId; null (a blank tier) when none is.
const Rarity* GetRarityOfStorageId(const Weapon* weapon);

// The entries the crafting screen lists for a chosen entry: the chosen one first, then in inventory order
// every other weapon or fragment entry of the same tier and StatTrak flag. Knives, stickers, charms and
// records that cannot be traded (price below zero) are never partners. Empty when the chosen entry is not
// an owned weapon or fragment.
std::vector<int> Candidates(int storageId);

// The tier after this one in the tier list; a blank tier gives the first. Null after the last tier.
const Rarity* NextTier(const Rarity* tier);
// The skins a craft into this tier can give, in catalogue order: records of the tier that are not knives,
// stickers, charms or fragments, can be traded, and have the StatTrak flag.
std::vector<const Weapon*> Pool(const Rarity* tier, bool statTrack);

// What crafting these entries would do, decided before anything is taken.
struct Plan {
    bool possible = false;
    std::string reason;                // why not, for the log, when not possible
    const Weapon* reference = nullptr; // the first selected entry's record: its tier and flag decide
    const Rarity* from = nullptr;
    const Rarity* to = nullptr;
    std::vector<const Weapon*> pool; // uniform: each skin has 1 / pool.size()
};
Plan PlanCraft(const std::vector<int>& selection);

// The average catalogue price of the pool, the expected value of the result.
float ExpectedValue(const Plan& plan);
// The catalogue prices of the selected entries added up.
float SelectionValue(const std::vector<int>& selection);

// Crafts: draws the result from the pool, removes the ten entries with their customisations, adds the
// result and counts the craft, all in one save. Nothing is taken when the plan is not possible; the
// result's record is returned, or nothing with a log line.
const Weapon* Craft(const std::vector<int>& selection);

// The entries chosen on the screen, in selection order, at most ten.
class Selection {
  public:
    enum class Result { Selected, Deselected, Full };
    // A tap on an entry: takes it away when chosen, else adds it unless ten are chosen.
    Result Click(int storageId);
    void Clear() { _storageIds.clear(); }
    bool Contains(int storageId) const;
    int Count() const { return static_cast<int>(_storageIds.size()); }
    bool Full() const { return Count() >= kSelectionLimit; }
    const std::vector<int>& StorageIds() const { return _storageIds; }
    // The counter's text: "7/10".
    std::string CounterText() const;

  private:
    std::vector<int> _storageIds;
};

} // namespace Crafting
