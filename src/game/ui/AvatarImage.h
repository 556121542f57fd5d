#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}
class AvatarController;

// An image of the chosen avatar, set each time it is shown.
class AvatarImage : public engine::Behaviour {
  public:
    AvatarController* _avatarController = nullptr;
    engine::Image* _image = nullptr;

  protected:
    void OnEnable() override;
};
