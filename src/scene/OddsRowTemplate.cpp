/*
 * Builds one inert row for the odds list: it creates the card and its images and labels, places
 * them by fixed offsets, and gives the changing ones to an OddsRowItem on the root. The caller
 * owns the returned object, and nothing here fills in real data.
 */
#include "scene/OddsRowTemplate.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stats/OddsRowItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;

// One row: the tier's colour down the left edge, the icon, the name over its sale value, and the chance.
std::unique_ptr<GameObject> BuildOddsRow() {
    auto root = GameObject::Create("oddsRow", true);
    root->rectTransform()->sizeDelta = {kOddsRowWidth, kOddsRowHeight};
    auto* card = root->AddComponent<engine::Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    // None of the row's images takes pointer hits, so they do not stand between the pointer and
    // the scrolling list.
    card->raycastTarget = false;

    engine::Image* bar = engine::ui::MakeImage(root.get(), "TierBar", theme::kOutline);
    bar->raycastTarget = false;
    // Across the row, the bar covers 8 to 20, the icon 30 to 160, and the texts start at 176. The
    // bar is 100 high, which leaves 8 above and below.
    layout::Pin(bar, {0.0f, 0.5f}, {12, kOddsRowHeight - 16}, {8, 0});
    engine::Image* icon = engine::ui::MakeImage(root.get(), "Icon");
    icon->raycastTarget = false;
    layout::Pin(icon, {0.0f, 0.5f}, {130, 96}, {30, 0});

    engine::Text* name = theme::MakeLabel(root.get(), "Name", "", theme::kSmallSize + 2);
    name->alignment = engine::TextAnchor::MiddleLeft;
    layout::Pin(name, {0.0f, 1.0f}, {520, 60}, {176, 6});
    engine::Text* value = theme::MakeLabel(root.get(), "Value", "", theme::kSmallSize - 4);
    value->alignment = engine::TextAnchor::MiddleLeft;
    value->color = theme::kTextDim;
    layout::Pin(value, {0.0f, 0.0f}, {520, 44}, {176, 8});
    engine::Text* chance = theme::MakeLabel(root.get(), "Chance", "", theme::kBodySize);
    chance->alignment = engine::TextAnchor::MiddleRight;
    chance->bold = true;
    chance->color = theme::kAccent;
    // Aligned right and set 24 in from the right edge, so chances of different lengths line up at
    // their ends.
    layout::Pin(chance, {1.0f, 0.5f}, {200, 80}, {24, 0});

    // The item addresses its parts through these pointers and not by child name.
    auto* item = root->AddComponent<OddsRowItem>();
    item->_tierBar = bar;
    item->_icon = icon;
    item->_name = name;
    item->_value = value;
    item->_chance = chance;
    return root;
}
