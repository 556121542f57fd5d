#include "game/services/PresentAdsButton.h"
#include "game/common/TypeBack.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/common/Navigation.h"
#include "game/data/DataBaseHandler.h"
#include "game/services/RewardedAds.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

namespace PresentAds {

void PresentAdsButton::Awake() {
    engine::Ref<PresentAdsButton> self(this);
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->Click();
        });
}

void PresentAdsButton::Click() {
    // The slot holds one action: a second tap before the ad ends replaces it, so each earned ad pays once.
    engine::Ref<PresentAdsButton> self(this);
    RewardedAds::onReward = [self] {
        if (!self) return;
        const Weapon* prize = self->GetWeapon();
        if (!prize) return;
        // Kept before the inventory shows under the inspect screen, so its grid lists the prize at once.
        {
            Storage::Batch batch;
            DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kAdGift);
            Storage::AddItem(ItemType::Weapon, std::to_string(prize->id));
            row.result = DropHistory::ItemText(ItemType::Weapon, std::to_string(prize->id));
            DropHistory::Record(row);
        }
        if (Navigation* hub = Navigation::Current()) hub->OpenInspectWeapon(*prize, 0, TypeBack::Inventory);
    };
    RewardedAds::ShowRewarded();
}

const Weapon* PresentAdsButton::GetWeapon() const {
    int id = PrizeId(engine::Random::Range(0, 100), first, second);
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (w.id == id) return &w;
    engine::Debug::LogWarning("Ad gift: weapon " + std::to_string(id) +
                              " is not in the catalogue; the ad gives nothing");
    return nullptr;
}

} // namespace PresentAds
