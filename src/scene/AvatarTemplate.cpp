/*
 * Builds a detached avatar cell, owned by the caller, whose root carries the ring, the button and
 * the AvatarButton component.
 */
#include "scene/AvatarTemplate.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/AvatarButton.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
namespace ui = engine::ui;

std::unique_ptr<GameObject> BuildAvatarTemplate() {
    auto root = GameObject::Create("avatar", true);
    root->rectTransform()->sizeDelta = {kAvatarCell, kAvatarCell};
    Image* ring = root->AddComponent<Image>();
    ring->sprite = theme::sprites::kRoundButton;
    root->AddComponent<engine::Button>();
    Image* picture = ui::MakeImage(root.get(), "Picture", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    // The inset leaves the ring visible around the picture: 210 - 2 × 14 = 182 units across.
    picture->rectTransform()->Stretch(14, 14, 14, 14);
    auto* button = root->AddComponent<AvatarButton>();
    button->_image = picture;
    return root;
}
