/*
 * Builds two card trees for the crafting screen entirely in code and hands each to the caller as
 * an owning pointer, not yet attached to a parent. The tile carries a CraftingItem whose fields
 * are pointed at the finished children, so that component can fill and toggle them without
 * searching. The outcome card has no such component: its picture, name and chance can be told
 * apart by their object names alone, so renaming one breaks whoever looks it up.
 */
#include "scene/CraftingTemplates.h"
#include "game/common/Locale.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/CraftingItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {
const Color kStatTrack = Color::FromHex(0xcf6a32ff);
}

std::unique_ptr<GameObject> BuildCraftingTile() {
    auto root = GameObject::Create("craftingItem", true);
    // Built switched off: the grid switches on the rows in view.
    root->SetActive(false);
    root->rectTransform()->sizeDelta = {kCraftingCellWidth, kCraftingCellHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    Image* grad = ui::MakeImage(root.get(), "GradImage", Color::white());
    // Images laid over the card give up raycasts, so they don't take touches meant for the tile.
    grad->raycastTarget = false;
    // The insets run left, bottom, right, top. The bottom 70 clears the name, whose 66-high box
    // starts at 2 and ends at 68.
    grad->rectTransform()->Stretch(4, 70, 4, 4);
    grad->gameObject()->SetActive(false);
    Image* picture = ui::MakeImage(root.get(), "SpriteImage", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    picture->rectTransform()->Stretch(14, 80, 14, 22);
    Text* name = ui::MakeText(root.get(), "NameText", "", 22, TextAnchor::MiddleCenter, theme::kText);
    layout::Pin(name, {0.5f, 0}, {180, 66}, {0, 2});
    Image* st = ui::MakeImage(root.get(), "StatTrack", kStatTrack);
    st->raycastTarget = false;
    layout::Pin(st, {0, 1}, {76, 28}, {6, 6});
    Text* stText = ui::MakeText(st->gameObject(), "Text", "", 18, TextAnchor::MiddleCenter, theme::kText);
    stText->bold = true;
    stText->rectTransform()->Stretch();
    Localize(stText, "item.stattrak_mark");
    st->gameObject()->SetActive(false);
    // The check mark: a gold wash over the tile and a gold tick in its corner.
    GameObject* check = ui::MakeObject(root.get(), "CheckMark");
    // Created after the picture, name and pill, so it draws over them. Wash and tick share this
    // parent, so one SetActive shows or hides both.
    check->rectTransform()->Stretch();
    Image* wash = ui::MakeImage(check, "Frame", Color{0.96f, 0.65f, 0.14f, 0.30f}, theme::sprites::kCard);
    wash->raycastTarget = false;
    wash->rectTransform()->Stretch();
    Image* tick = ui::MakeImage(check, "Tick", theme::kAccent);
    tick->raycastTarget = false;
    layout::Pin(tick, {1, 1}, {48, 48}, {6, 6});
    Text* tickGlyph = ui::MakeText(tick->gameObject(), "Text", "\u2713", 34, TextAnchor::MiddleCenter,
                                   theme::kTextOnAccent);
    tickGlyph->bold = true;
    tickGlyph->rectTransform()->Stretch();
    check->SetActive(false);

    auto* item = root->AddComponent<CraftingItem>();
    // These point into the tree being returned. Returning moves ownership of the root, not the
    // objects, so the links stay good for as long as the tile lives.
    item->_spriteImage = picture;
    item->_gradImage = grad;
    item->_nameText = name;
    item->_checkMark = check;
    item->_statTrack = st->gameObject();
    return root;
}

std::unique_ptr<GameObject> BuildCraftingOutcome() {
    auto root = GameObject::Create("craftingOutcome", true);
    root->rectTransform()->sizeDelta = {kOutcomeWidth, 240};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    card->raycastTarget = false;
    Image* picture = ui::MakeImage(root.get(), "Picture", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    // The bottom inset of 100 is where the name box ends: it starts at 44 and is 56 high.
    picture->rectTransform()->Stretch(12, 100, 12, 12);
    Text* name = ui::MakeText(root.get(), "Name", "", 20, TextAnchor::MiddleCenter, theme::kText);
    layout::Pin(name, {0.5f, 0}, {190, 56}, {0, 44});
    Text* chance = ui::MakeText(root.get(), "Chance", "", 28, TextAnchor::MiddleCenter, theme::kAccent);
    chance->bold = true;
    layout::Pin(chance, {0.5f, 0}, {190, 40}, {0, 6});
    return root;
}
