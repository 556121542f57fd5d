/*
 * Runs the ad life cycle for one interstitial and one rewarded unit. Tick drives the start
 * countdown, both units and the ad on screen; Present begins a showing, and Close, Finish or the
 * loss of the screen ends it through EndShowing. showing_ and showingUnit_ are set and cleared
 * together, which limits the network to one ad at a time.
 */
#include "platform/ads/AdNetwork.h"

#include "engine/core/Debug.h"
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IsAdKey(const std::string& key) {
    // The unsigned char parameter matters: isxdigit is undefined for most negative values, which a
    // plain char can hold.
    return key.size() == 16 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

AdNetwork::AdNetwork(AdSettings settings)
    : settings_(std::move(settings)), interstitial_(*this, AdFormat::Interstitial),
      rewarded_(*this, AdFormat::Rewarded) {
    SetFillRate(settings_.fillRate);
}

AdNetwork::~AdNetwork() {
    if (AdScreen* screen = screen_.Get()) screen->Detach(this);
}

void AdNetwork::SetFillRate(float rate) {
    // NaN fails every comparison, so the negated test catches it where rate < 0 would not.
    if (!(rate >= 0.0f)) rate = 0.0f; // also NaN
    settings_.fillRate = std::min(rate, 1.0f);
}

// Only records a bad key and starts the countdown; success or failure is reported later, by Tick
// through onInitialized.
void AdNetwork::Initialize() {
    startError_.reset();
    if (!IsAdKey(settings_.appKey))
        startError_ = AdError{kErrorBadAppKey,
                              "The app key \"" + settings_.appKey + "\" is not 16 hexadecimal characters"};
    startTimer_ = kStartSeconds;
}

std::optional<AdError> AdNetwork::CheckUnitId(const std::string& id) const {
    if (IsAdKey(id)) return std::nullopt;
    return AdError{kErrorBadUnitId, "The ad unit id \"" + id + "\" is not 16 hexadecimal characters"};
}

// Spreads fills evenly instead of drawing at random: from a credit of 0, a rate of 0.25 fills each
// fourth load.
bool AdNetwork::NextLoadFills() {
    fillCredit_ += settings_.fillRate;
    // The small tolerance accepts a sum that rounding left just under 1.
    if (fillCredit_ + 1e-6f < 1.0f) return false;
    fillCredit_ -= 1.0f;
    return true;
}

void AdNetwork::AttachScreen(AdScreen* screen) {
    screen_ = engine::Ref<AdScreen>(screen);
}

std::optional<AdError> AdNetwork::Present(AdUnit& unit) {
    if (showing_) return AdError{kErrorAdOnScreen, "Another ad is on screen"};
    AdScreen* screen = screen_.Get();
    if (!screen) return AdError{kErrorNoScreen, "There is no screen to show the ad on"};
    ShowingAd ad;
    ad.format = unit.format();
    ad.length = std::max(0.0f, settings_.showSeconds);
    // With showSeconds 10 and closeAfterSeconds 15, a rewarded ad gets 10; an interstitial gets
    // its full length whatever the setting.
    ad.closeAfter = unit.format() == AdFormat::Rewarded
                        ? std::clamp(settings_.closeAfterSeconds, 0.0f, ad.length)
                        : ad.length;
    // The showing is recorded before the screen opens, so code called from Open already finds it.
    showing_ = ad;
    showingUnit_ = &unit;
    unit.state_ = AdState::Showing;
    screen->Open(*this, unit.format());
    return std::nullopt;
}

void AdNetwork::Advance(float dt) {
    if (!showing_) return;
    showing_->elapsed += dt;
    if (showing_->format == AdFormat::Rewarded && !showing_->earned &&
        showing_->elapsed >= showing_->length) {
        // Set before raising, so the reward is paid once even if the handler advances the ad
        // again; the handler may also end the showing, so nothing reads it afterwards.
        showing_->earned = true;
        showingUnit_->onRewardEarned.Raise();
    }
}

void AdNetwork::EndShowing() {
    // The unit is kept aside and the state cleared first, so a handler run by Closed can present
    // another ad.
    AdUnit* unit = showingUnit_;
    showing_.reset();
    showingUnit_ = nullptr;
    if (AdScreen* screen = screen_.Get()) screen->Dismiss();
    if (unit) unit->Closed();
}

bool AdNetwork::Close() {
    if (!showing_ || !showing_->canClose()) return false;
    EndShowing();
    return true;
}

bool AdNetwork::Finish() {
    if (!showing_) return false;
    // Jumps to the end: at 4 of 10 seconds it advances by 6, which pays a rewarded ad as if
    // watched.
    Advance(std::max(showing_->length, showing_->closeAfter) - showing_->elapsed);
    // A reward handler may have closed it already.
    if (showing_) EndShowing();
    return true;
}

void AdNetwork::Tick(float dt) {
    if (startTimer_ >= 0) {
        startTimer_ -= dt;
        if (startTimer_ < 0) {
            // Marked idle before the event, so a handler that calls Initialize starts a countdown
            // that is not overwritten.
            startTimer_ = -1;
            initialized_ = !startError_;
            onInitialized.Raise(initialized_, startError_.value_or(AdError{}));
        }
    }
    interstitial_.Tick(dt);
    rewarded_.Tick(dt);
    if (showing_ && !screen_) {
        // The screen went away with its scene: the ad ends as closed, unpaid unless already earned.
        engine::Debug::LogWarning("Ads: the ad screen went away while an ad was on it; the ad is closed");
        EndShowing();
        return;
    }
    Advance(dt);
}

namespace {
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> installed;
    return installed;
}
} // namespace

AdNetwork& AdNetwork::Current() {
    auto& installed = Installed();
    // Built on first use, and again after Use was given a null pointer.
    if (!installed) installed = std::make_shared<AdNetwork>(BuildSettings::Current().ads);
    return *installed;
}

// References obtained from Current earlier stay valid only while something else still owns the
// replaced network.
void AdNetwork::Use(std::shared_ptr<AdNetwork> network) {
    Installed() = std::move(network);
}

} // namespace platform
