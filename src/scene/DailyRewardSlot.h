#pragma once
#include "engine/core/GameObject.h"

namespace DailyRewarded {
class RewardedItem;
}

// One slot of the daily reward calendar ("RewardedItem"): a card with the "Day N" label ("Text"), the
// reward picture ("Image"), how many it gives ("Count"), the gold frame around today ("Selected", behind)
// and the tick over a collected day ("Fade", in front).
DailyRewarded::RewardedItem* BuildRewardSlot(engine::GameObject* parent);
