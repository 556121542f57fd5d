/*
 * Builds one detached tile for the opening recap and hands its ownership to the caller. The band,
 * picture and two labels start without a drop's data; their pointers are stored in the RecapItem
 * component, through which a copy can be filled in.
 */
#include "scene/RecapItemTemplate.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/opening/RecapItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
namespace ui = engine::ui;

// A drop: its picture on a band of its tier's colour, its name and its value under it.
std::unique_ptr<GameObject> BuildRecapItem() {
    auto root = GameObject::Create("recapItem", true);
    root->rectTransform()->sizeDelta = {kRecapItemWidth, kRecapItemHeight};
    auto* card = root->AddComponent<engine::Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    card->raycastTarget = false;
    engine::Image* band = ui::MakeImage(root.get(), "Tier", theme::kOutline);
    band->raycastTarget = false;
    layout::Pin(band, {0.5f, 1.0f}, {kRecapItemWidth - 16, 8}, {0, 8});
    engine::Image* icon = ui::MakeImage(root.get(), "Icon");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // Measured from the tile's top, the picture takes 22 to 142. The name and value hang from the
    // bottom edge instead, and the name's box starts at 262 - 106 = 156, which leaves 14 between
    // them.
    layout::Pin(icon, {0.5f, 1.0f}, {220, 120}, {0, 22});
    engine::Text* name = theme::MakeLabel(root.get(), "Name", "", 24);
    layout::Pin(name, {0.5f, 0.0f}, {kRecapItemWidth - 16, 62}, {0, 44});
    engine::Text* value = theme::MakeLabel(root.get(), "Value", "", 26);
    value->bold = true;
    value->color = theme::kAccent;
    layout::Pin(value, {0.5f, 0.0f}, {kRecapItemWidth - 16, 34}, {0, 8});
    auto* item = root->AddComponent<RecapItem>();
    item->_background = band;
    item->_icon = icon;
    item->_name = name;
    item->_value = value;
    return root;
}
