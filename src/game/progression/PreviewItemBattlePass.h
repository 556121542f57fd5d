#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct Box;
struct Case;
struct Weapon;
class RewardGenerator;

// One tile of the reward preview's strip: a case, a box or a skin; a tap previews it.
class PreviewItemBattlePass : public engine::Behaviour {
  public:
    engine::Image* _weaponSprite = nullptr;
    engine::Image* _gradSprite = nullptr;
    engine::Text* _weaponName = nullptr;
    engine::Button* _mainButton = nullptr;

    void InitCase(const Case& caseItem, RewardGenerator* generator);
    void InitBox(const Box& caseItem, RewardGenerator* generator);
    void InitWeapon(const Weapon& weapon, RewardGenerator* generator);
};
