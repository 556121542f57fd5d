#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "platform/ads/AdUnit.h"
#include "platform/settings/BuildSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class AdScreen;

// The ad on screen: how long it has run, when it may be closed and whether its reward was earned.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    float elapsed = 0;    // seconds on screen
    float length = 0;     // the countdown: an interstitial may be closed, a rewarded one pays, at its end
    float closeAfter = 0; // seconds before the close button appears
    bool earned = false;  // a rewarded ad that ran to its end
    float remaining() const { return length > elapsed ? length - elapsed : 0.0f; }
    bool canClose() const { return elapsed >= closeAfter; }
};

// The local ad network: starts once with an app key, serves an interstitial and a rewarded unit whose loads
// complete after a delay with a configurable fill rate, and shows a loaded ad full screen on the attached
// ad screen with a countdown. The game reaches the installed network through Current(); tests install one
// with their own settings through Use.
class AdNetwork {
  public:
    static constexpr const char* kNetworkName = "IronvaleHouseAds";
    static constexpr const char* kCurrency = "USD";
    static constexpr float kStartSeconds = 0.25f; // time the network takes to start

    // Error codes, as the network reports them.
    static constexpr int kErrorNotStarted = 100;
    static constexpr int kErrorBadAppKey = 101;
    static constexpr int kErrorBadUnitId = 102;
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotLoaded = 300;
    static constexpr int kErrorAdOnScreen = 301;
    static constexpr int kErrorNoScreen = 302;

    explicit AdNetwork(AdSettings settings);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const AdSettings& settings() const { return settings_; }
    // Changes the share of loads that fill from the next load on (0..1; other values are clamped).
    void SetFillRate(float rate);

    void SetChildDirected(bool on) { childDirected_ = on; }
    bool childDirected() const { return childDirected_; }
    // Starts the network; onInitialized reports the result a moment later. Starting again reports again.
    void Initialize();
    bool initialized() const { return initialized_; }
    bool starting() const { return startTimer_ >= 0; }
    engine::Event<bool, const AdError&> onInitialized;

    AdUnit& interstitial() { return interstitial_; }
    AdUnit& rewarded() { return rewarded_; }
    AdUnit& unit(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }

    // The screen ads are shown on; without one an ad cannot be shown.
    void AttachScreen(AdScreen* screen);
    // The ad on screen, if any.
    const std::optional<ShowingAd>& showing() const { return showing_; }
    // The player's close: refused (false) while the close button is not shown yet.
    bool Close();
    // Runs the ad on screen to the end of its countdown (a rewarded one pays) and closes it; false if none.
    bool Finish();

    // Advances loads, retries and the ad on screen; run once a frame.
    void Tick(float dt);

    // The installed network; one with the build's ad settings until something else is installed.
    static AdNetwork& Current();
    // Installs a network; null puts a fresh one with the build's settings back.
    static void Use(std::shared_ptr<AdNetwork> network);

  private:
    friend class AdUnit;
    // Whether the next load fills, by the fill rate (spread evenly: 0.5 fills every other load).
    bool NextLoadFills();
    std::optional<AdError> CheckUnitId(const std::string& id) const;
    std::optional<AdError> Present(AdUnit& unit);
    void Advance(float dt);
    void EndShowing();

    AdSettings settings_;
    bool childDirected_ = false;
    bool initialized_ = false;
    float startTimer_ = -1;
    std::optional<AdError> startError_;
    float fillCredit_ = 0.5f;
    AdUnit interstitial_;
    AdUnit rewarded_;
    std::optional<ShowingAd> showing_;
    AdUnit* showingUnit_ = nullptr;
    engine::Ref<AdScreen> screen_;
};

// Whether a key is the 16 hexadecimal characters the network issues.
bool IsAdKey(const std::string& key);

} // namespace platform
