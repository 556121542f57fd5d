#pragma once
#include "game/common/TypeBack.h"
#include "game/data/Weapon.h"

#include <optional>

// The hand-over to the market item screen: the weapon it shows, written by whoever opens that screen.
class MarketStorage {
  public:
    static inline std::optional<Weapon> currentClickedWeapon;
};
