#pragma once
#include "engine/core/Event.h"
#include "platform/ads/AdTypes.h"

#include <string>

namespace platform {

class AdNetwork;

// One ad unit of the network (the interstitial or the rewarded one). Every event is raised on the main
// thread, from the network's frame tick or from the call that caused it.
class AdUnit {
  public:
    AdUnit(AdNetwork& network, AdFormat format);
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdFormat format() const { return format_; }
    AdState state() const { return state_; }
    const std::string& unitId() const;

    // After a failed load the unit loads again by itself after the retry delay.
    void SetAutoReload(bool on) { autoReload_ = on; }
    // Starts a load; does nothing while one is loading, loaded or on screen, and before the network started.
    void Load();
    bool IsLoaded() const { return state_ == AdState::Loaded; }
    // Shows the loaded ad on the ad screen; raises onOpenFailed when none is loaded or it cannot be shown.
    void Show();

    engine::Event<> onLoaded;
    engine::Event<const AdError&> onLoadFailed;
    engine::Event<> onOpened;
    engine::Event<const AdError&> onOpenFailed;
    engine::Event<> onClosed;
    engine::Event<const AdValue&> onRevenuePaid;
    engine::Event<> onRewardEarned; // rewarded ads only, when watched to the end

    // Seconds until the load or the retry completes (0 when neither runs).
    float pendingSeconds() const { return timer_; }

  private:
    friend class AdNetwork;
    void Tick(float dt);
    void CompleteLoad();
    void Closed();

    AdNetwork& network_;
    AdFormat format_;
    AdState state_ = AdState::Idle;
    bool autoReload_ = false;
    float timer_ = 0;
};

} // namespace platform
