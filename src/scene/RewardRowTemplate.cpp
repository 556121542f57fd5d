/*
 * Builds one row of the reward list: a card with a picture, a name and an amount, the last three
 * left empty for whoever makes a row from it. The caller owns the returned object.
 */
#include "scene/RewardRowTemplate.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;

std::unique_ptr<GameObject> BuildRewardRow() {
    auto root = GameObject::Create("rewardRow", true);
    root->rectTransform()->sizeDelta = {kRewardRowWidth, kRewardRowHeight};
    auto* card = root->AddComponent<engine::Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    // The card takes no touches itself, so it does not get in the way of dragging the list.
    card->raycastTarget = false;
    engine::Image* picture = theme::MakePicture(root.get(), "Picture");
    layout::Pin(picture, {0.0f, 0.5f}, {116, 116}, {14, 0});
    engine::Text* name = theme::MakeLabel(root.get(), "Name", "", theme::kSmallSize + 2);
    name->alignment = engine::TextAnchor::MiddleLeft;
    // Starts at 150, 20 past the picture's right edge at 14 + 116 = 130.
    layout::Pin(name, {0.0f, 0.5f}, {320, 120}, {150, 0});
    engine::Text* amount = theme::MakeLabel(root.get(), "Amount", "", theme::kBodySize, theme::kAccent);
    amount->alignment = engine::TextAnchor::MiddleRight;
    amount->bold = true;
    // Keeps a long amount on one line.
    amount->wrap = false;
    layout::Pin(amount, {1.0f, 0.5f}, {270, 120}, {20, 0});
    return root;
}
