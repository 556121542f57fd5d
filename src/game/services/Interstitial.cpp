/*
 * Turns closings of the inspect screen into either a rating prompt, an interstitial or nothing.
 * The live component hears the panel event and runs the pacing, while the ad unit's handlers are
 * set up separately by a static call after the network has started. The closing count and the
 * component pointer are static, so they outlive a component. Loading is requested at set-up, after
 * a close or a failed opening, and when a due ad turns out not to be loaded.
 */
#include "game/services/Interstitial.h"
#include "game/services/ServicesTunables.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/AdQuiet.h"
#include "game/customization/InspectWeapon.h"
#include "game/services/AdImpression.h"
#include "platform/ads/AdNetwork.h"

using engine::Debug;

namespace {
// The owner of the unit's handlers: one set for the whole game, whichever component is live.
const int kHandlers = 0;
} // namespace

void Interstitial::Awake() {
    _instance = this;
    // The count is static, so a component made later in the same run would otherwise carry on from
    // the old one's number.
    count = 0;
    AdQuiet::Reset();
}

void Interstitial::OnEnable() {
    WeaponCustomization::InspectWeapon::OnPanelOpen.Unsubscribe(this);
    WeaponCustomization::InspectWeapon::OnPanelOpen.Subscribe(this,
                                                              [this](bool open) { PanelChanged(open); });
}

void Interstitial::OnDisable() {
    WeaponCustomization::InspectWeapon::OnPanelOpen.Unsubscribe(this);
}

void Interstitial::OnDestroy() {
    WeaponCustomization::InspectWeapon::OnPanelOpen.Unsubscribe(this);
    // A newer component may have taken the pointer in its Awake already; only the current holder
    // clears it.
    if (_instance == this) _instance = nullptr;
}

void Interstitial::PanelChanged(bool isOpen) {
    if (!isOpen) TryShowInter();
}

int Interstitial::GetTotalOpenCases() {
    return engine::PlayerPrefs::GetInt(kCountKey, 0);
}

void Interstitial::TryShowInter() {
    // Tested before the count goes up, so a closing that goes to the prompt does not bring the
    // next ad nearer. With 14 openings, 14 % 7 is 0 and the prompt is asked for; with 15 the
    // remainder is 1 and the closing counts.
    if (GetTotalOpenCases() % kRatingPromptEveryOpenings == 0) {
        if (showReview)
            showReview();
        else
            Debug::LogWarning("Interstitial: no rating prompt is set up to ask");
        return;
    }
    ++count;
    // Three closings pass here with counts 1, 2 and 3; the fourth goes on to the ad.
    if (count < kClosingsPerAd) return;
    if (AdQuiet::Holding()) {
        // Right after an Apply, a purchase or a reward; the count stays, so a later closing shows it.
        Debug::Log("Interstitial: held back just after a purchase, a reward or an Apply");
        return;
    }
    platform::AdUnit& unit = platform::AdNetwork::Current().interstitial();
    if (unit.IsLoaded()) {
        unit.Show();
        count = 0;
    } else {
        // The count stays at 4 or more, so the next closing tries again.
        unit.Load();
    }
}

void Interstitial::InitializeInterstitial() {
    platform::AdUnit& unit = platform::AdNetwork::Current().interstitial();
    unit.SetAutoReload(true);
    const void* owner = &kHandlers;
    // Dropping the old handlers first lets this run again without each event being logged, and
    // each revenue reported, twice.
    unit.onLoaded.Unsubscribe(owner);
    unit.onLoadFailed.Unsubscribe(owner);
    unit.onOpened.Unsubscribe(owner);
    unit.onOpenFailed.Unsubscribe(owner);
    unit.onClosed.Unsubscribe(owner);
    unit.onRevenuePaid.Unsubscribe(owner);
    unit.onLoaded.Subscribe(owner, [] { Debug::Log("[Admesh] OnInterstitialAdLoadedEvent event received"); });
    unit.onLoadFailed.Subscribe(owner, [](const platform::AdError& error) {
        Debug::Log("[Admesh] OnInterstitialAdLoadFailedEvent event received with error: " + error.ToString());
    });
    unit.onOpened.Subscribe(owner, [] { Debug::Log("[Admesh] OnInterstitialAdOpenedEvent event received"); });
    unit.onOpenFailed.Subscribe(owner, [](const platform::AdError& error) {
        Debug::Log("[Admesh] OnInterstitialAdOpenFailedEvent event received with error: " + error.ToString());
        platform::AdNetwork::Current().interstitial().Load();
    });
    unit.onClosed.Subscribe(owner, [] {
        Debug::Log("[Admesh] OnInterstitialAdClosedEvent event received");
        platform::AdNetwork::Current().interstitial().Load();
    });
    unit.onRevenuePaid.Subscribe(owner, [](const platform::AdValue& value) {
        LogAdImpression(value, platform::AdFormat::Interstitial);
    });
    unit.Load();
}
