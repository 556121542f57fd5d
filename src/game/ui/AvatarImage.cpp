/*
 * Copies the controller's current sprite to the image on each enable.
 */
#include "game/ui/AvatarImage.h"

#include "engine/ui/Image.h"
#include "game/common/AvatarController.h"

void AvatarImage::OnEnable() {
    if (_image && _avatarController) _image->overrideSprite = _avatarController->CurrentSprite();
}
