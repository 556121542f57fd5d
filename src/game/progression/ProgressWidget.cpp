/*
 * Refreshes the pass level, bar and star text each time the widget is enabled, then has the reward
 * giver check for due rewards; 25 stars show level 3, a half-full bar and "25|30".
 */
#include "game/progression/ProgressWidget.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/BattlePassRewardGive.h"
#include "game/progression/PassLevel.h"

void ProgressWidget::OnEnable() {
    int stars = BattlePassCore::CountOfStars();
    if (_levelText) _levelText->text = std::to_string(PassLevel::Level(stars));
    if (_fillImage) _fillImage->fillAmount = PassLevel::Fill(stars);
    if (_progressText)
        _progressText->text = std::to_string(stars) + "|" + std::to_string(PassLevel::NextLevelStars(stars));
    if (_rewardGive) _rewardGive->CheckAvailableReward();
}
