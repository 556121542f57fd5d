#pragma once
#include "engine/core/Behaviour.h"

#include <functional>

// Rewarded ads: one completion slot for the whole game, overwritten by each requester and never cleared,
// and the request to show an ad. An earned ad counts for the battle pass before the stored action runs.
class RewardedAds : public engine::Behaviour {
  public:
    // The first component created; later ones do not replace it.
    static inline RewardedAds* instance = nullptr;
    static inline std::function<void()> onReward;

    // Shows a loaded rewarded ad; with none loaded it only asks for one, and this request grants nothing.
    static void ShowRewarded();
    // Whether a rewarded ad is loaded and can be shown at once.
    static bool IsReady();
    // Called once the ad network reports that it started: reloads by itself, hears the unit, loads the first.
    void InitializeRewardedAds();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void RewardEarned();
};
