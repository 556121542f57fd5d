/*
 * Repaints the pass level, the fill bar and the star count from the current star total when the
 * widget is enabled, then has _rewardGive check for rewards. Nothing here repaints while it stays
 * enabled, so stars gained meanwhile appear at the next showing.
 */
#include "game/progression/ProgressWidget.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/BattlePassRewardGive.h"
#include "game/progression/PassLevel.h"

void ProgressWidget::OnEnable() {
    int stars = BattlePassCore::CountOfStars();
    int levels = static_cast<int>(BattlePassCore::RewardDatabase().rewards.size());
    int shown = PassLevel::ShownLevel(stars, levels);
    // Past the last level the bar stays full and counts against the end of the track.
    bool beyondTop = shown < PassLevel::Level(stars);
    if (_levelText) _levelText->text = std::to_string(shown);
    if (_fillImage) _fillImage->fillAmount = beyondTop ? 1.0f : PassLevel::Fill(stars);
    if (_progressText)
        _progressText->text =
            std::to_string(stars) + "|" +
            std::to_string(beyondTop ? levels * PassLevel::kStarsPerLevel : PassLevel::NextLevelStars(stars));
    if (_rewardGive) _rewardGive->CheckAvailableReward();
}
