/*
 * Builds two detached objects, a filter entry and a chosen-filter chip, and passes ownership to
 * the caller. Each builder lays out the visuals first and adds the item component last, because
 * that component is given pointers to the finished children. The texts start empty, and the
 * entry's logo has no sprite yet.
 */
#include "scene/FilterTemplates.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/market/FilterItem.h"
#include "game/market/SelectedItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

std::unique_ptr<GameObject> BuildFilterEntry() {
    auto root = GameObject::Create("filterItem", true);
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kButtonDark;
    // The gold frame of a chosen entry.
    Image* chosen = ui::MakeImage(root.get(), "Chosen", theme::kAccent, theme::sprites::kSelectedRing);
    chosen->raycastTarget = false;
    chosen->rectTransform()->Stretch(-4, -4, -4, -4);
    // A new entry starts unchosen; the item keeps the frame's object so it can be switched on.
    chosen->gameObject()->SetActive(false);
    Image* logo = ui::MakeImage(root.get(), "Logo", Color::white());
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    // The logo spans 14 to 78 from the left edge and the text begins at 84. In a 239.5-wide cell
    // that leaves 141.5 for the text.
    layout::Pin(logo, {0, 0.5f}, {64, 64}, {14, 0});
    Text* text = ui::MakeText(root.get(), "Text", "", 30, TextAnchor::MiddleCenter, theme::kText);
    text->bold = true;
    text->rectTransform()->Stretch(84, 0, 14, 0);
    auto* item = root->AddComponent<FilterItem>();
    item->_text = text;
    item->_logo = logo;
    item->_statTrack = theme::sprites::kIconShield;
    item->_chosen = chosen->gameObject();
    return root;
}

std::unique_ptr<GameObject> BuildSelectedChip() {
    auto root = GameObject::Create("selectedItem", true);
    Image* pill = root->AddComponent<Image>();
    pill->sprite = theme::sprites::kButtonSecondary;
    pill->color = theme::kSurfaceRaised;
    Text* text = ui::MakeText(root.get(), "Text", "", 28, TextAnchor::MiddleLeft, theme::kText);
    text->bold = true;
    // The right inset of 56 keeps a long filter name away from the 48-wide cross.
    text->rectTransform()->Stretch(22, 0, 56, 0);
    Text* cross = ui::MakeText(root.get(), "Remove", "\u2715", 28, TextAnchor::MiddleCenter, theme::kTextDim);
    layout::Pin(cross, {1, 0.5f}, {48, 48}, {10, 0});
    root->AddComponent<SelectedItem>()->_text = text;
    return root;
}
