#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "game/services/RewardType.h"

// A ready-made button that offers a rewarded ad for coins or a gift. A tap with no ad loaded does nothing.
class RewardedButton : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    static constexpr float kCoins = 2000.0f;

    engine::GameObject* _adsPanel = nullptr; // the panel holding the button, hidden after the reward
    RewardType _rewardType = RewardType::Coins;

    void OnPointerClick(const engine::PointerEventData& data) override;
    // The completion action: pays, re-opens the current screen and hides the panel.
    void RewardMethod();
};
