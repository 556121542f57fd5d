#pragma once
#include "game/opening/DropTable.h"

#include <vector>

// The exact probability of every possible drop of a container, from the same tiers and pools the roll uses:
// tier chances counted on the whole rolls 0..99, redrawn attempts (empty tiers, failed StatTrak checks)
// renormalised away, a StatTrak weapon surviving its check with 20 rolls in 100.
struct DropChance {
    const Weapon* weapon = nullptr;
    const Gift* gift = nullptr;
    double probability = 0;
    const Rarity* tier = nullptr; // the tier it drops in
};

class DropOdds {
  public:
    // One entry per pool entry in tier order (catalogue order inside a tier); empty when nothing can drop.
    static std::vector<DropChance> Of(const DropTable& table);
    // The expected catalogue price of a weapon drop, unsellable drops counting 0 (0 when nothing can drop).
    static double ExpectedPrice(const DropTable& table);
};
