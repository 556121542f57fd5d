/*
 * Pays coins or a gift for a watched ad. A tap packs the reward type and the panel into the shared
 * reward slot and asks for the ad; the payment, its history row and the screen refresh then happen
 * together when the reward is earned.
 */
#include "game/services/RewardedButton.h"

#include "engine/core/Debug.h"
#include "game/common/Navigation.h"
#include "game/services/RewardedAds.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

namespace {
void Pay(RewardType type, const engine::Ref<engine::GameObject>& adsPanel) {
    {
        // The inner scope ends the batch before the screen is re-opened. The row is begun before
        // the payment and recorded after it, so it brackets the change.
        Storage::Batch batch;
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kAdReward);
        if (type == RewardType::Gift) {
            Storage::AddItem(ItemType::Gift, "");
            row.result = DropHistory::ItemText(ItemType::Gift, "");
        } else {
            Storage::AddMoney(RewardedButton::kCoins);
            row.result = DropHistory::CoinsText(RewardedButton::kCoins);
        }
        DropHistory::Record(row);
    }
    if (Navigation* hub = Navigation::Current()) hub->ReOpenPanel();
    // Tested only now, as the panel may have gone while the ad ran or the screen was re-opened.
    if (adsPanel) adsPanel->SetActive(false);
}
} // namespace

void RewardedButton::OnPointerClick(const engine::PointerEventData&) {
    // Checked before the slot is written, so a tap without a loaded ad leaves another requester's
    // action in place.
    if (!RewardedAds::IsReady()) {
        engine::Debug::Log("Rewarded button: no ad is loaded yet; nothing happens");
        return;
    }
    // The action keeps what it pays, so a watched ad pays even if the button is gone by its end.
    RewardType type = _rewardType;
    engine::Ref<engine::GameObject> adsPanel(_adsPanel);
    RewardedAds::onReward = [type, adsPanel] { Pay(type, adsPanel); };
    RewardedAds::ShowRewarded();
}

void RewardedButton::RewardMethod() {
    Pay(_rewardType, engine::Ref<engine::GameObject>(_adsPanel));
}
