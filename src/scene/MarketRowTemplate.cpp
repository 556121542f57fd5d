/*
 * Builds two detached object trees, one for a market list row and one for an active-filter chip,
 * and returns each to the caller, who owns it. Each builder makes the visuals first, then adds the
 * script component and points its fields at the parts that vary. Texts that depend on data are
 * left blank; only fixed marks are filled in here.
 */
#include "scene/MarketRowTemplate.h"
#include "game/common/Locale.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/market/FilterMarketItem.h"
#include "game/market/MarketScrollItem.h"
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

std::unique_ptr<GameObject> BuildMarketRow() {
    auto root = GameObject::Create("marketScrollItem", true);
    // The market screen passes the same two constants to its virtual list as the cell size, so row
    // and list spacing change together.
    root->rectTransform()->sizeDelta = {kMarketRowWidth, kMarketRowHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;

    // The picture sits on its tier's glow at the left.
    Image* plate = ui::MakeImage(root.get(), "Plate", theme::kSurface, theme::sprites::kCard);
    // The plate and the images on it ignore the pointer, so they do not take hits meant for the
    // row.
    plate->raycastTarget = false;
    plate->rectTransform()->Place({0, 0.5f}, {220, 152}, {12, 0});
    // Siblings draw in the order they are made: the rarity image lies under the preview, and the
    // StatTrack mark on top of both.
    Image* rarity = ui::MakeImage(plate->gameObject(), "RarityImage", Color::white());
    rarity->raycastTarget = false;
    rarity->rectTransform()->Stretch();
    Image* preview = ui::MakeImage(plate->gameObject(), "PreviewImage", Color::white());
    preview->raycastTarget = false;
    preview->preserveAspect = true;
    preview->rectTransform()->Stretch(10, 8, 10, 8);
    Image* statTrack = ui::MakeImage(plate->gameObject(), "StatTrack", kStatTrack);
    statTrack->raycastTarget = false;
    statTrack->rectTransform()->Place({0, 1}, {84, 32}, {6, -6});
    Text* st = ui::MakeText(statTrack->gameObject(), "Text", "", 20, TextAnchor::MiddleCenter, theme::kText);
    st->bold = true;
    st->rectTransform()->Stretch();
    Localize(st, "item.stattrak_mark");
    // Hidden in the template, like the owned count below, so a fresh row shows neither until its
    // object is switched on.
    statTrack->gameObject()->SetActive(false);

    Text* name = ui::MakeText(root.get(), "NameText", "", 36, TextAnchor::MiddleLeft, theme::kText);
    name->bold = true;
    name->wrap = false; // one line above the count: a long name shrinks
    // The plate ends at 12 + 220 = 232, so text starting at 256 leaves a gap of 24.
    name->rectTransform()->Place({0, 1}, {520, 80}, {256, -14});
    Text* count = ui::MakeText(root.get(), "CountText", "", 30, TextAnchor::MiddleLeft, theme::kTextDim);
    count->rectTransform()->Place({0, 0}, {200, 60}, {256, 20});
    Text* owned = ui::MakeText(root.get(), "OwnedText", "", 30, TextAnchor::MiddleLeft, theme::kAccent);
    owned->bold = true;
    // Shares the bottom line with the count, which ends at 256 + 200 = 456; this starts 10 further
    // on.
    owned->rectTransform()->Place({0, 0}, {240, 60}, {466, 20});
    owned->gameObject()->SetActive(false);

    Text* price = ui::MakeText(root.get(), "PriceText", "", 42, TextAnchor::MiddleRight, theme::kAccent);
    price->bold = true;
    // The offset of 80 leaves room for the "G" box: 60 wide and 20 from the edge.
    price->rectTransform()->Place({1, 0.5f}, {230, 80}, {-80, 0});
    Text* g = ui::MakeText(root.get(), "G", "G", 42, TextAnchor::MiddleCenter, theme::kAccent);
    g->bold = true;
    g->rectTransform()->Place({1, 0.5f}, {60, 80}, {-20, 0});

    auto* item = root->AddComponent<MarketScrollItem>();
    item->_previewImage = preview;
    item->_rarityImage = rarity;
    item->_nameText = name;
    item->_priceText = price;
    item->_countText = count;
    item->_ownedText = owned;
    item->_statTrack = statTrack;
    return root;
}

std::unique_ptr<GameObject> BuildFilterMarketChip() {
    auto root = GameObject::Create("filterMarketItem", true);
    // Matches the cell size of the chip grid in the market screen; change both together.
    root->rectTransform()->sizeDelta = {244, 68};
    Image* pill = root->AddComponent<Image>();
    pill->sprite = theme::sprites::kButtonDark;
    Text* text = ui::MakeText(root.get(), "Text", "", 28, TextAnchor::MiddleLeft, theme::kText);
    text->bold = true;
    // The wide right inset leaves room for the cross, which is plain text with no click handler
    // attached here.
    text->rectTransform()->Stretch(22, 0, 56, 0);
    Text* cross = ui::MakeText(root.get(), "Remove", "\u2715", 28, TextAnchor::MiddleCenter, theme::kTextDim);
    cross->rectTransform()->Place({1, 0.5f}, {48, 48}, {-10, 0});
    root->AddComponent<FilterMarketItem>()->_text = text;
    return root;
}
