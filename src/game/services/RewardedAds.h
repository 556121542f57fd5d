#pragma once
#include <functional>

// Rewarded advertisements: one completion slot for the whole game, overwritten by each requester, and the
// request to show an ad. Until the ad network is wired in, no ad is ever loaded: ShowRewarded only notes the
// request, so onReward never runs and nothing is granted.
class RewardedAds {
  public:
    static inline std::function<void()> onReward;
    // Shows a loaded rewarded ad; with none loaded it only asks for one, and this request grants nothing.
    static void ShowRewarded();
};
