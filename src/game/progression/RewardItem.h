#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/progression/Reward.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class RewardGenerator;

// One level of the reward track: its number, both rewards, and whether each is unlocked or locked.
class RewardItem : public engine::Behaviour {
  public:
    engine::Text* _levelText = nullptr;
    engine::Image* _freePass = nullptr;
    engine::GameObject* _freePassCheck = nullptr;
    engine::Image* _goldPass = nullptr;
    engine::GameObject* _goldPassLock = nullptr;
    engine::GameObject* _goldPassCheck = nullptr;
    engine::Button* _freeButton = nullptr;
    engine::Button* _goldButton = nullptr;

    void Init(const Reward& reward, RewardGenerator* generator);
};
