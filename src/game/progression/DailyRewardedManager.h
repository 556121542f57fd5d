#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "game/progression/RewardData.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace DailyRewarded {

class RewardedItem;

// The daily reward calendar: seven slots labelled by day, the collected ones ticked and today's lit, and
// one button that collects today's reward.
class DailyRewardedManager : public engine::Behaviour {
  public:
    // Scene references, in declaration order.
    engine::Sprite gift;
    engine::Sprite randomKnife;
    std::vector<RewardData> rewards; // slot 1 first
    engine::Button* button = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void InitRewarded();
    void InitSlots(const RewardData& reward);
    void InitWeapon(RewardedItem* rewardedItem, const std::string& id);
    void InitCase(RewardedItem* rewardedItem, const std::string& id);
    void InitBox(RewardedItem* rewardedItem, const std::string& id);
    void InitGift(RewardedItem* rewardedItem);
    void CollectedGift();
};

} // namespace DailyRewarded
