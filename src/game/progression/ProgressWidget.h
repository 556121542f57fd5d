#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class BattlePassRewardGive;

// The pass level and the stars towards the next one; showing it hands out the unlocked rewards.
class ProgressWidget : public engine::Behaviour {
  public:
    engine::Text* _levelText = nullptr;
    engine::Text* _progressText = nullptr;
    engine::Image* _fillImage = nullptr;
    BattlePassRewardGive* _rewardGive = nullptr;

  protected:
    void OnEnable() override;
};
