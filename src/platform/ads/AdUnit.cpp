/*
 * Carries one ad through its states. Load starts a timer, Tick counts it down, and CompleteLoad
 * ends in Loaded, or in Retrying or Idle on failure. Show asks the network to present a loaded ad,
 * and Closed makes the unit idle again. Completion and closing set the state before raising their
 * event, so a handler already sees the new one.
 */
#include "platform/ads/AdUnit.h"

#include "engine/core/Debug.h"
#include "platform/ads/AdNetwork.h"

#include <algorithm>

namespace platform {

AdUnit::AdUnit(AdNetwork& network, AdFormat format) : network_(network), format_(format) {}

const std::string& AdUnit::unitId() const {
    return format_ == AdFormat::Rewarded ? network_.settings().rewardedAdUnitId
                                         : network_.settings().interstitialAdUnitId;
}

void AdUnit::Load() {
    if (!network_.initialized()) {
        engine::Debug::Log(std::string("Ads: a ") + AdFormatName(format_) +
                           " ad was asked for before the network started; nothing loads");
        return;
    }
    if (state_ == AdState::Loading || state_ == AdState::Loaded || state_ == AdState::Showing) return;
    state_ = AdState::Loading;
    // Even a zero delay completes in a later Tick, not inside this call. With 0.5 and frames of
    // 0.2 the third Tick completes it.
    timer_ = std::max(0.0f, network_.settings().loadDelaySeconds);
}

void AdUnit::Show() {
    if (state_ != AdState::Loaded) {
        onOpenFailed.Raise({AdNetwork::kErrorNotLoaded, "No ad is loaded"});
        return;
    }
    if (std::optional<AdError> error = network_.Present(*this)) {
        onOpenFailed.Raise(*error);
        return;
    }
    onOpened.Raise();
    const double revenue = format_ == AdFormat::Rewarded ? 0.012 : 0.0035;
    onRevenuePaid.Raise({AdNetwork::kNetworkName, AdNetwork::kCurrency, revenue});
}

void AdUnit::Tick(float dt) {
    if (state_ != AdState::Loading && state_ != AdState::Retrying) return;
    timer_ -= dt;
    if (timer_ > 0) return;
    timer_ = 0;
    if (state_ == AdState::Loading) {
        CompleteLoad();
    } else {
        // If Load returns early, the unit is left idle instead of retrying on every Tick.
        state_ = AdState::Idle;
        Load();
    }
}

void AdUnit::CompleteLoad() {
    std::optional<AdError> error = network_.CheckUnitId(unitId());
    // A bad unit id stops here first, so it does not use up a turn of the fill rate.
    if (!error && !network_.NextLoadFills()) error = AdError{AdNetwork::kErrorNoFill, "No fill"};
    if (!error) {
        state_ = AdState::Loaded;
        onLoaded.Raise();
        return;
    }
    if (autoReload_) {
        state_ = AdState::Retrying;
        timer_ = std::max(0.0f, network_.settings().retryDelaySeconds);
    } else {
        state_ = AdState::Idle;
    }
    onLoadFailed.Raise(*error);
}

void AdUnit::Closed() {
    state_ = AdState::Idle;
    onClosed.Raise();
}

} // namespace platform
