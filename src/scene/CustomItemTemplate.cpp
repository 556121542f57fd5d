/*
 * Supplies the builder for a weapon tile and registers it under the key the customisation system
 * publishes. The builder makes a clickable card, lays the artwork, name and badges over it, and
 * stores them in a CustomItem on the root. Parts that depend on the weapon start switched off, so
 * a fresh tile shows no glow, pill or badge until something turns them on. Registration has to
 * happen before a tile is requested by that key.
 */
#include "scene/CustomItemTemplate.h"
#include "game/common/Locale.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customization/CustomItem.h"
#include "game/customization/WeaponCustomizationSystem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr int kStickerBadges = 4; // as many as a weapon can carry
// Shared by the name strip, the glow's bottom inset and the badge well's offset, so changing it
// moves all three together.
constexpr float kNameHeight = 88.0f;
constexpr float kBadgeSize = 54.0f;
const Color kStatTrack = Color::FromHex(0xcf6a32ff);
const Color kBadgeWell{0.0f, 0.0f, 0.0f, 0.35f};

// Makes an image that keeps its sprite's proportions and lets presses through to the card's button
// beneath.
Image* Picture(GameObject* parent, const char* name) {
    Image* image = ui::MakeImage(parent, name, Color::white());
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

std::unique_ptr<GameObject> BuildCustomItem() {
    auto root = GameObject::Create("customItem", true);
    root->rectTransform()->sizeDelta = {kCustomItemWidth, kCustomItemHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = card;

    Image* grad = ui::MakeImage(root.get(), "GradImage", Color::white());
    grad->raycastTarget = false;
    grad->rectTransform()->Stretch(6, kNameHeight, 6, 6);
    grad->gameObject()->SetActive(false);
    Image* picture = Picture(root.get(), "SpriteImage");
    // The bottom inset is 88 + 54 + 8 = 150, exactly the top of the badge well, which leaves the
    // picture a box 280 wide and 196 high.
    picture->rectTransform()->Stretch(24, kNameHeight + kBadgeSize + 8, 24, 34);
    Text* name = ui::MakeText(root.get(), "NameText", "", 27, TextAnchor::MiddleCenter, theme::kText);
    // Anchored across the full bottom edge, so the width in sizeDelta is relative to the parent:
    // -20 gives 328 - 20 = 308.
    name->rectTransform()->anchorMin = {0, 0};
    name->rectTransform()->anchorMax = {1, 0};
    name->rectTransform()->pivot = {0.5f, 0};
    name->rectTransform()->sizeDelta = {-20, kNameHeight};
    name->rectTransform()->anchoredPosition = {0, 0};

    Image* statTrack = ui::MakeImage(root.get(), "StatTrack", kStatTrack);
    statTrack->raycastTarget = false;
    layout::Pin(statTrack, {0, 1}, {110, 36}, {10, 10});
    Text* st = ui::MakeText(statTrack->gameObject(), "Text", "", 22, TextAnchor::MiddleCenter, theme::kText);
    st->bold = true;
    st->rectTransform()->Stretch();
    Localize(st, "item.stattrak_mark");
    statTrack->gameObject()->SetActive(false);

    auto* item = root->AddComponent<WeaponCustomization::CustomItem>();
    // The badges sit on a dark well above the name: stickers from the left, the charm at the right.
    Image* well = ui::MakeImage(root.get(), "Badges", kBadgeWell, theme::sprites::kCard);
    well->raycastTarget = false;
    layout::Pin(well, {0.5f, 0}, {kCustomItemWidth - 28, kBadgeSize + 8}, {0, kNameHeight});
    layout::Row badges(layout::Edge::Top, 0, kBadgeSize + 8,
                       {.padding = {.left = 6, .right = 6}, .spacing = 4});
    // The well is 300 wide. Four stickers reach 6 + 4 * 54 + 3 * 4 = 234 and the charm starts at
    // 300 - 6 - 54 = 240, so a larger badge or a fifth sticker would collide with it.
    for (int i = 0; i < kStickerBadges; ++i) {
        Image* badge = Picture(well->gameObject(), "Sticker");
        badges.Add(badge, {kBadgeSize, kBadgeSize});
        badge->gameObject()->SetActive(false);
        // The badges share one object name, so their place in this list, left to right, is what
        // tells them apart.
        item->_stickers.push_back(badge);
    }
    Image* charm = Picture(well->gameObject(), "Charm");
    badges.AddRight(charm, {kBadgeSize, kBadgeSize});
    charm->gameObject()->SetActive(false);
    item->_charms.push_back(charm);

    item->_spriteImage = picture;
    item->_gradImage = grad;
    item->_nameText = name;
    item->_statTrack = statTrack->gameObject();
    item->_button = button;
    return root;
}

} // namespace

void RegisterCustomItemTemplate() {
    engine::Resources::RegisterTemplate(WeaponCustomization::WeaponCustomizationSystem::kItemTemplate,
                                        BuildCustomItem);
}

} // namespace scene
