#pragma once
#include "game/data/ItemType.h"

#include <string>

namespace DailyRewarded {

class RewardedItem;

// One slot of the daily reward calendar, as authored: what it gives and the view that shows it.
struct RewardData {
    int Count = 1;                                         // how many times the item is given
    ::DailyRewarded::RewardedItem* RewardedItem = nullptr; // the slot's view
    ::ItemType ItemType = ::ItemType::Weapon;
    std::string id; // a weapon id in decimal or "RandomKnife", a case id or a box id; unread for gifts
};

} // namespace DailyRewarded
