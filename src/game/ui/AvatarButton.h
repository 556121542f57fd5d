/*
 * Declares a picture button that must be given its index, picture and targets through Init before
 * a tap can choose anything.
 */
#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace engine {
class Image;
}
class AvatarController;

// One choice on the avatar page: a tap makes its picture the avatar.
class AvatarButton : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    static constexpr const char* kTemplate = "GameItems/avatar";
    // Position in the controller's picture list, and the value a tap saves as the choice.
    std::int32_t _id = 0;
    engine::Image* _mainImage = nullptr;
    AvatarController* _avatarController = nullptr;
    engine::Image* _image = nullptr;

    void Init(int id, engine::Image* mainImage, AvatarController* avatarController,
              const engine::Sprite& sprite);
    void OnPointerClick(const engine::PointerEventData& data) override;

  private:
    // Kept apart from _image, so a tap has the picture even without one.
    engine::Sprite sprite_;
};
