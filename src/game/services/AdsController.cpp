/*
 * Waits for the agreement, then starts the ad network, and sets up the interstitial and rewarded
 * units once the network reports success. A failed start is only logged, and neither unit is set
 * up.
 */
#include "game/services/AdsController.h"

#include "engine/core/Debug.h"
#include "game/common/Navigation.h"
#include "game/services/Interstitial.h"
#include "game/services/RewardedAds.h"
#include "platform/ads/AdNetwork.h"

void AdsController::Awake() {
    Navigation::onAgreeAccepted.Unsubscribe(this);
    Navigation::onAgreeAccepted.Subscribe(this, [this] { Init(); });
}

void AdsController::OnDestroy() {
    Navigation::onAgreeAccepted.Unsubscribe(this);
    platform::AdNetwork::Current().onInitialized.Unsubscribe(this);
}

void AdsController::Init() {
    // A second acceptance must not start the network again.
    Navigation::onAgreeAccepted.Unsubscribe(this);
    platform::AdNetwork& network = platform::AdNetwork::Current();
    network.SetChildDirected(false);
    // Subscribed before Initialize, so even a result reported during that call is heard; the
    // unsubscribe keeps a repeated Init from leaving two handlers.
    network.onInitialized.Unsubscribe(this);
    network.onInitialized.Subscribe(this, [](bool success, const platform::AdError& error) {
        if (!success) {
            engine::Debug::Log("[Admesh] The initialization has failed");
            if (!error.message.empty()) engine::Debug::LogWarning("Ads: " + error.ToString());
            return;
        }
        Interstitial::InitializeInterstitial();
        if (RewardedAds::instance) RewardedAds::instance->InitializeRewardedAds();
    });
    network.Initialize();
    engine::Debug::Log("INIT");
}
