/*
 * Runs the game's one rewarded ad unit and pays out through a single stored action. A requester
 * puts its action in the slot and then asks for the ad; when the unit reports an earned reward,
 * the battle pass counters go up first, then the action runs, and the preferences are saved last.
 * Showing and the readiness test are static, but rewards are heard only after the instance has
 * been initialized.
 */
#include "game/services/RewardedAds.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/AdQuiet.h"
#include "game/progression/BattlePassCore.h"
#include "game/services/AdImpression.h"
#include "platform/ads/AdNetwork.h"

#include <climits>

using engine::Debug;
using engine::PlayerPrefs;

namespace {
void CountUp(const std::string& key) {
    int value = PlayerPrefs::GetInt(key, 0);
    // A key not yet written reads 0 and becomes 1. At INT_MAX the value stays put, since adding to
    // it would be signed overflow.
    PlayerPrefs::SetInt(key, value < INT_MAX ? value + 1 : value);
}

// Must list every event that InitializeRewardedAds subscribes to: one left out would be handled
// twice after a second set-up, or call into a destroyed component.
void Unsubscribe(platform::AdUnit& unit, const void* owner) {
    unit.onLoaded.Unsubscribe(owner);
    unit.onLoadFailed.Unsubscribe(owner);
    unit.onOpened.Unsubscribe(owner);
    unit.onOpenFailed.Unsubscribe(owner);
    unit.onClosed.Unsubscribe(owner);
    unit.onRewardEarned.Unsubscribe(owner);
    unit.onRevenuePaid.Unsubscribe(owner);
}
} // namespace

void RewardedAds::Awake() {
    if (!instance) instance = this;
}

void RewardedAds::OnDestroy() {
    // The reward handler holds a plain pointer to this component, so it has to go before the
    // component does.
    Unsubscribe(platform::AdNetwork::Current().rewarded(), this);
    if (instance == this) instance = nullptr;
}

bool RewardedAds::IsReady() {
    return platform::AdNetwork::Current().rewarded().IsLoaded();
}

void RewardedAds::ShowRewarded() {
    platform::AdUnit& unit = platform::AdNetwork::Current().rewarded();
    if (unit.IsLoaded()) {
        unit.Show();
        return;
    }
    Debug::Log("A rewarded ad was asked for, but none is loaded; one is requested and nothing is granted");
    unit.Load();
}

void RewardedAds::InitializeRewardedAds() {
    platform::AdUnit& unit = platform::AdNetwork::Current().rewarded();
    unit.SetAutoReload(true);
    // Makes a repeated set-up harmless: with two reward handlers, one watched ad would count and
    // pay twice.
    Unsubscribe(unit, this);
    unit.onLoaded.Subscribe(this, [] { Debug::Log("[Admesh] OnRewardAdLoadedEvent event received"); });
    unit.onLoadFailed.Subscribe(this, [](const platform::AdError& error) {
        Debug::Log("[Admesh] OnRewardAdLoadFailedEvent event received with error: " + error.ToString());
    });
    unit.onOpened.Subscribe(this, [] { Debug::Log("[Admesh] OnRewardAdOpenedEvent event received"); });
    unit.onOpenFailed.Subscribe(this, [](const platform::AdError& error) {
        Debug::Log("[Admesh] OnRewardAdOpenFailedEvent event received with error: " + error.ToString());
        platform::AdNetwork::Current().rewarded().Load();
    });
    unit.onClosed.Subscribe(this, [] {
        Debug::Log("[Admesh] OnRewardAdClosedEvent event received");
        platform::AdNetwork::Current().rewarded().Load();
    });
    unit.onRewardEarned.Subscribe(this, [this] { RewardEarned(); });
    unit.onRevenuePaid.Subscribe(
        this, [](const platform::AdValue& value) { LogAdImpression(value, platform::AdFormat::Rewarded); });
    unit.Load();
}

void RewardedAds::RewardEarned() {
    Debug::Log("[Admesh] OnRewardAdEarnedEvent event received");
    CountUp(BattlePassCore::DailyRewardTag());
    CountUp(BattlePassCore::RewardTag());
    // Set before the action, because the action may open or re-open screens, and Interstitial
    // checks this hold when the inspect screen closes.
    AdQuiet::Hold();
    // Copied first: the action may store a new one in the slot while it runs.
    if (std::function<void()> action = onReward) action();
    // Comes after the action, so the save covers both the counters and any preferences the action
    // wrote.
    PlayerPrefs::Save();
}
