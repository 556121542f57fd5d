/*
 * Paints the reward slots whenever the panel is enabled and pays out the current day's reward when
 * the button is pressed. Enabling walks the reward list once, compares each position with the
 * calendar's current day and picks a picture by item type. A press takes a snapshot, asks the
 * calendar to collect and, on success, opens the inventory, reveals what was gained and hides the
 * panel. Slots are not repainted after a press; the next enabling does that.
 */
#include "game/progression/DailyRewardedManager.h"
#include "game/common/Locale.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/DailyRewardCalendar.h"
#include "game/progression/RewardReveal.h"
#include "game/progression/RewardedItem.h"

namespace DailyRewarded {

void DailyRewardedManager::Awake() {
    // The listener tests this reference before using it, so a click that arrives after the
    // component is gone does nothing.
    engine::Ref<DailyRewardedManager> self(this);
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->CollectedGift();
        });
}

void DailyRewardedManager::OnEnable() {
    InitRewarded();
}

void DailyRewardedManager::InitRewarded() {
    int day = DailyRewardCalendar::CurrentDay();
    // Positions count from 1 and advance even for an entry without a slot. On day 3, entries 1 and
    // 2 are faded, entry 3 is selected and later ones are neither.
    int i = 1;
    for (const RewardData& reward : rewards) {
        if (RewardedItem* slot = reward.RewardedItem) {
            if (slot->Text) slot->Text->text = Tr("daily.day", {std::to_string(i)});
            if (slot->Fade) slot->Fade->SetActive(i < day);
            if (slot->Selected) slot->Selected->SetActive(i == day);
            InitSlots(reward);
        }
        ++i;
    }
}

void DailyRewardedManager::InitSlots(const RewardData& reward) {
    switch (reward.ItemType) {
    case ItemType::Weapon:
        InitWeapon(reward.RewardedItem, reward.id);
        break;
    case ItemType::Case:
        InitCase(reward.RewardedItem, reward.id);
        break;
    case ItemType::Box:
        InitBox(reward.RewardedItem, reward.id);
        break;
    case ItemType::Gift:
        InitGift(reward.RewardedItem);
        break;
    // A fragment reward leaves the slot's picture as it was.
    case ItemType::Fragment:
        break;
    }
}

void DailyRewardedManager::InitWeapon(RewardedItem* rewardedItem, const std::string& id) {
    if (!rewardedItem || !rewardedItem->Image) return;
    // Assigned even when no weapon matches, so an unknown id clears the slot instead of leaving an
    // earlier picture in it.
    engine::Sprite picture;
    // Compared before parsing, because this id has its own picture and is not looked up in the
    // weapon catalogue.
    if (id == DailyRewardCalendar::kRandomKnife) {
        picture = randomKnife;
    } else if (auto weaponId = DailyRewardCalendar::ParseId(id)) {
        for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (w.id == *weaponId) {
                picture = w.previewSprite;
                break;
            }
    }
    rewardedItem->Image->sprite = picture;
}

void DailyRewardedManager::InitCase(RewardedItem* rewardedItem, const std::string& id) {
    if (!rewardedItem || !rewardedItem->Image) return;
    engine::Sprite picture;
    for (const Case& c : DataBaseHandler::CaseDatabase().cases)
        if (c.caseId == id) {
            picture = c.sprite;
            break;
        }
    rewardedItem->Image->sprite = picture;
}

void DailyRewardedManager::InitBox(RewardedItem* rewardedItem, const std::string& id) {
    if (!rewardedItem || !rewardedItem->Image) return;
    engine::Sprite picture;
    for (const Box& b : DataBaseHandler::BoxDatabase().boxes)
        if (b.boxId == id) {
            picture = b.sprite;
            break;
        }
    rewardedItem->Image->sprite = picture;
}

void DailyRewardedManager::InitGift(RewardedItem* rewardedItem) {
    if (rewardedItem && rewardedItem->Image) rewardedItem->Image->sprite = gift;
}

void DailyRewardedManager::CollectedGift() {
    // A day the list has no slot for gives nothing: the wait restarts and the panel stays.
    RewardReveal::Snapshot before = RewardReveal::Take();
    if (!DailyRewardCalendar::Collect(rewards, engine::Clock::Now())) return;
    // Read before the inventory opens, which may hand out pass rewards of its own.
    std::vector<RewardReveal::Row> rows = RewardReveal::RowsSince(before);
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
    // With no rows the reveal is skipped, but the day still counts as collected: the sound plays
    // and the panel closes.
    if (RewardReveal* reveal = RewardReveal::instance; reveal && !rows.empty()) reveal->Show(rows);
    if (SoundContoller::instance) SoundContoller::instance->Coins();
    gameObject()->SetActive(false);
}

} // namespace DailyRewarded
