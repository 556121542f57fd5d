#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace DailyRewarded {

// The view of one calendar slot: its reward picture, the tick over a collected day, the ring around today
// and the "Day N" label.
class RewardedItem : public engine::Component {
  public:
    engine::Image* Image = nullptr;
    engine::GameObject* Fade = nullptr;
    engine::GameObject* Selected = nullptr;
    engine::Text* Text = nullptr;
};

} // namespace DailyRewarded
