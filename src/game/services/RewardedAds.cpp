#include "game/services/RewardedAds.h"

#include "engine/core/Debug.h"

void RewardedAds::ShowRewarded() {
    engine::Debug::Log("A rewarded ad was asked for, but none is loaded; nothing is shown or granted");
}
