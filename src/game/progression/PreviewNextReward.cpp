/*
 * Fills the preview of the next two pass levels each time the object is enabled. OnEnable derives
 * the level from the stars, sets labels and locks, then has ShowPicture fill or hide each of the
 * four pictures.
 */
#include "game/progression/PreviewNextReward.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/PassLevel.h"

namespace {
void ShowPicture(engine::Image* image, const Reward* entry, bool gold) {
    if (!image) return;
    const engine::Sprite* sprite = entry ? (gold ? &entry->rewardGoldSprite : &entry->rewardSprite) : nullptr;
    bool shown = sprite && *sprite;
    image->gameObject()->SetActive(shown);
    if (shown) image->sprite = *sprite;
}
void SetLevel(engine::Text* label, int level) {
    if (label) label->text = std::to_string(level);
}
} // namespace

void PreviewNextReward::OnEnable() {
    // The current level as a zero-based list index, which assumes entry i belongs to level i + 1.
    // With 25 stars c is 2, the labels read 4 and 5, and the pictures come from entries 3 and 4.
    int c = PassLevel::Level(BattlePassCore::CountOfStars()) - 1;
    SetLevel(_levelFreePassFirst, c + 2);
    SetLevel(_levelGoldPassFirst, c + 2);
    SetLevel(_levelFreePassSecond, c + 3);
    SetLevel(_levelGoldPassSecond, c + 3);
    bool gold = BattlePassCore::IsGoldPassBought();
    if (_firstLock) _firstLock->SetActive(!gold);
    if (_secondLock) _secondLock->SetActive(!gold);
    if (gold && _passPreview) _passPreview->sprite = _goldPass;
    const auto& rewards = BattlePassCore::RewardDatabase().rewards;
    // Null past the end of the list, which makes ShowPicture hide the slot near the last level.
    auto entry = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < rewards.size() ? &rewards[index] : nullptr;
    };
    ShowPicture(_freePassPreviewFirst, entry(c + 1), false);
    ShowPicture(_goldPassPreviewFirst, entry(c + 1), true);
    ShowPicture(_freePassPreviewSecond, entry(c + 2), false);
    ShowPicture(_goldPassPreviewSecond, entry(c + 2), true);
}
