#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine
class AvatarController;
class AvatarButton;

// The avatar page: the chosen avatar large and a button for every picture, made each time it is shown.
class AvatarViewController : public engine::Behaviour {
  public:
    AvatarController* _avatarController = nullptr;
    engine::Image* _mainImage = nullptr;
    engine::RectTransform* _content = nullptr;
    std::vector<engine::Ref<AvatarButton>> _buttons;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
