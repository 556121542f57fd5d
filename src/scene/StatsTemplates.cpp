/*
 * Builds the two repeated pieces of the statistics screen, a row for the container list and a pair
 * of bars for the chart. Each builder creates a root without a parent, adds its images and texts,
 * stores them in an item component on that root and returns the tree to the caller, who then owns
 * it. Texts start empty and the bars start with no height, to be filled through the item
 * components.
 */
#include "scene/StatsTemplates.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stats/StatsRowItem.h"
#include "game/stats/TierBarItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
namespace ui = engine::ui;

std::unique_ptr<GameObject> BuildStatsRow() {
    auto root = GameObject::Create("statsRow", true);
    root->rectTransform()->sizeDelta = {kStatsRowWidth, kStatsRowHeight};
    auto* card = root->AddComponent<engine::Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    card->raycastTarget = false;

    engine::Image* icon = ui::MakeImage(root.get(), "Icon");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // The icon covers 16 to 136 from the left, so the name and the coins start at 150.
    layout::Pin(icon, {0.0f, 0.5f}, {120, 90}, {16, 0});
    engine::Text* name = theme::MakeLabel(root.get(), "Name", "", theme::kSmallSize);
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->bold = true;
    layout::Pin(name, {0.0f, 1.0f}, {480, 56}, {150, 4});
    engine::Text* coins = theme::MakeLabel(root.get(), "Coins", "", theme::kSmallSize - 6);
    coins->alignment = engine::TextAnchor::MiddleLeft;
    coins->color = theme::kTextDim;
    // Starts at 150 like the name and is 180 narrower than the row, which leaves 30 free at the
    // right.
    layout::Pin(coins, {0.0f, 0.0f}, {kStatsRowWidth - 180, 46}, {150, 6});
    engine::Text* openings = theme::MakeLabel(root.get(), "Openings", "", theme::kSmallSize);
    openings->alignment = engine::TextAnchor::MiddleRight;
    openings->color = theme::kAccent;
    layout::Pin(openings, {1.0f, 1.0f}, {280, 56}, {24, 4});

    auto* item = root->AddComponent<StatsRowItem>();
    item->_icon = icon;
    // The gift sprite is stored beside the icon image, not put on it, so the image starts without
    // a picture.
    item->_giftSprite = theme::sprites::kIconGift;
    item->_name = name;
    item->_openings = openings;
    item->_coins = coins;
    return root;
}

std::unique_ptr<GameObject> BuildTierBar() {
    auto root = GameObject::Create("tierBar", true);
    root->rectTransform()->sizeDelta = {kTierBarWidth, kTierBarHeight};

    // The two bars stand on a common floor above the tier's name; heights come from TierBarItem.
    constexpr float kFloor = 60.0f;
    engine::Image* expected = ui::MakeImage(root.get(), "Expected", kOddsBarColor);
    expected->raycastTarget = false;
    // The offsets of 25 and -25 set two bars of 46 side by side: one covers 2 to 48, the other -48
    // to -2, with a gap of 4. Both are pinned at the bottom, so a new height makes them grow
    // upwards from the floor.
    layout::Pin(expected, {0.5f, 0.0f}, {46, 0}, {25, kFloor});
    engine::Image* observed = ui::MakeImage(root.get(), "Observed", theme::kText);
    observed->raycastTarget = false;
    layout::Pin(observed, {0.5f, 0.0f}, {46, 0}, {-25, kFloor});

    engine::Text* name = theme::MakeLabel(root.get(), "Name", "", 20);
    name->color = theme::kTextDim;
    // The name is 52 high, which keeps it 8 below the bars' floor at 60.
    layout::Pin(name, {0.5f, 0.0f}, {kTierBarWidth, kFloor - 8}, {0, 0});
    engine::Text* share = theme::MakeLabel(root.get(), "Share", "", 24);
    share->bold = true;
    // The share takes the top 50, so a bar can be kTierBarHeight less 110 high before it reaches
    // the text.
    layout::Pin(share, {0.5f, 1.0f}, {kTierBarWidth, 50}, {0, 0});

    auto* item = root->AddComponent<TierBarItem>();
    item->_observed = observed;
    item->_expected = expected;
    item->_name = name;
    item->_share = share;
    return root;
}
