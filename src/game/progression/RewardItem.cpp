/*
 * Fills one row of the reward track and connects its two buttons to the screen's preview. Init
 * reads the stars and the gold pass once, so the marks show the state at that moment. It also adds
 * listeners without removing earlier ones, so it should run once per row.
 */
#include "game/progression/RewardItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SoundContoller.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/PassLevel.h"
#include "game/progression/RewardGenerator.h"

namespace {
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

void RewardItem::Init(const Reward& reward, RewardGenerator* generator) {
    if (_levelText) _levelText->text = std::to_string(reward.id);
    bool unlocked = PassLevel::IsUnlocked(reward.id, BattlePassCore::CountOfStars());
    bool gold = BattlePassCore::IsGoldPassBought();
    // The check marks are only ever switched on here, so the template has to start with them
    // hidden.
    if (unlocked) {
        Show(_freePassCheck, true);
        if (gold) Show(_goldPassCheck, true);
    }
    engine::Ref<RewardGenerator> screen(generator);
    if (_freePass) {
        // A missing sprite, not an empty reward string, hides the free side and leaves its button
        // without a listener.
        if (!reward.rewardSprite) {
            _freePass->gameObject()->SetActive(false);
        } else {
            _freePass->gameObject()->SetActive(true);
            _freePass->sprite = reward.rewardSprite;
            if (_freeButton)
                _freeButton->onClick.AddListener([screen, reward] {
                    Click();
                    if (screen) screen->SetPreview(reward.rewardType, reward.reward, reward.rewardSprite);
                });
        }
    }
    if (_goldPass) _goldPass->sprite = reward.rewardGoldSprite;
    Show(_goldPassLock, !gold);
    if (_goldButton)
        _goldButton->onClick.AddListener([screen, reward] {
            Click();
            if (screen) screen->SetPreview(reward.rewardGoldType, reward.rewardGold, reward.rewardGoldSprite);
        });
}
