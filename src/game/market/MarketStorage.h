#pragma once
#include "game/common/TypeBack.h"
#include "game/data/Weapon.h"

#include <optional>

// The hand-over to the market item screen: the weapon it shows, written by whoever opens that screen, and
// the inventory entry it was opened from (none from the market list), which is the copy its sale takes.
class MarketStorage {
  public:
    static inline std::optional<Weapon> currentClickedWeapon;
    static inline std::optional<int> currentClickedStorageId;
};
