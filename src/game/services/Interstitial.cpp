#include "game/services/Interstitial.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/customization/InspectWeapon.h"

void Interstitial::Awake() {
    _instance = this;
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
    if (_instance == this) _instance = nullptr;
}

void Interstitial::PanelChanged(bool isOpen) {
    if (!isOpen) TryShowInter();
}

int Interstitial::GetTotalOpenCases() {
    return engine::PlayerPrefs::GetInt(kCountKey, 0);
}

void Interstitial::TryShowInter() {
    if (GetTotalOpenCases() % 7 == 0) {
        if (showReview)
            showReview();
        else
            engine::Debug::LogWarning("Interstitial: no rating prompt is set up to ask");
        return;
    }
    ++count;
    if (count < kClosingsPerAd) return;
    // No interstitial is ever loaded without an ad network: the count stays, so the next closing tries again.
    engine::Debug::Log("Interstitial: none is loaded, so none is shown");
}

void Interstitial::InitializeInterstitial() {
    engine::Debug::Log("Interstitial: no ad network is wired in; nothing is loaded");
}
