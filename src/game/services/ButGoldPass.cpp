/*
 * Trades one earned rewarded ad for the gold pass: a tap stores the unlock in the shared reward
 * slot and asks for an ad, and the ad's completion saves the pass.
 */
#include "game/services/ButGoldPass.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/progression/BattlePassCore.h"
#include "game/services/RewardedAds.h"

void ButGoldPass::OnEnable() {
    if (BattlePassCore::IsGoldPassBought()) {
        gameObject()->SetActive(false);
        return;
    }
    if (_buyButton) _buyButton->onClick.AddListener([this] { Buy(); });
}

void ButGoldPass::OnDisable() {
    // Every enabling adds a listener, so without this one tap would run Buy several times after
    // the screen was re-opened.
    if (_buyButton) _buyButton->onClick.RemoveAllListeners();
}

void ButGoldPass::Buy() {
    RewardedAds::onReward = [] { UnlockGoldPass(); };
    RewardedAds::ShowRewarded();
}

void ButGoldPass::UnlockGoldPass() {
    // Written before ReOpenPanel, so whatever reads the key while the screen is rebuilt finds 1.
    engine::PlayerPrefs::SetInt(BattlePassCore::kGoldPassKey, 1);
    engine::PlayerPrefs::Save();
    if (SoundContoller::instance) SoundContoller::instance->Coins();
    if (Navigation* hub = Navigation::Current()) hub->ReOpenPanel();
}
