/*
 * Stands for one picture of the avatar page: a tap plays the click, passes the button's id to the
 * avatar controller and puts the same picture on the large image, without asking the controller
 * for it.
 */
#include "game/ui/AvatarButton.h"

#include "engine/ui/Image.h"
#include "game/common/AvatarController.h"
#include "game/common/SoundContoller.h"

void AvatarButton::Init(int id, engine::Image* mainImage, AvatarController* avatarController,
                        const engine::Sprite& sprite) {
    _id = id;
    _mainImage = mainImage;
    _avatarController = avatarController;
    sprite_ = sprite;
    if (_image) _image->sprite = sprite;
}

void AvatarButton::OnPointerClick(const engine::PointerEventData&) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    if (_avatarController) _avatarController->SetNewAvatar(_id);
    if (_mainImage) _mainImage->overrideSprite = sprite_;
}
