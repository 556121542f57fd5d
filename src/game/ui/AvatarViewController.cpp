/*
 * Builds one button per controller sprite when the page is enabled and destroys the listed buttons
 * when it is disabled, so each visit follows the sprite list as it is then.
 */
#include "game/ui/AvatarViewController.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/common/AvatarController.h"
#include "game/ui/AvatarButton.h"

void AvatarViewController::OnEnable() {
    _buttons.clear();
    if (!_avatarController) return;
    if (_mainImage) _mainImage->overrideSprite = _avatarController->CurrentSprite();
    const auto& sprites = _avatarController->sprites();
    engine::Debug::Log(std::to_string(sprites.size()));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::GameObject* go = engine::Resources::Instantiate(AvatarButton::kTemplate,
                                                                _content ? _content->gameObject() : nullptr);
        if (!go) return;
        AvatarButton* button = go->GetComponent<AvatarButton>();
        if (!button) continue;
        // The position in the sprite list is the avatar's id, so an entry skipped above does not
        // shift the ids after it.
        button->Init(static_cast<int>(i), _mainImage, _avatarController, sprites[i]);
        _buttons.emplace_back(button);
    }
}

void AvatarViewController::OnDisable() {
    // A button may be gone before the page is, so each reference is resolved and tested first.
    for (const auto& button : _buttons)
        if (AvatarButton* b = button.Get()) engine::Destroy(b->gameObject());
    _buttons.clear();
}
