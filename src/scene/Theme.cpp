/*
 * Makes the shared widgets that the screens are put together from: panels, cards, overlays,
 * buttons, labels and pictures. The builders create objects under a given parent and return them,
 * leaving texts, click listeners and often the placement to the caller. They are tied together by
 * child names: "TopBar/Title" and "Text" are set in one function and looked up in another, so
 * renaming one means changing both. WaitForRewardedAd adds behaviour to an existing button instead
 * of making a new one.
 */
#include "scene/Theme.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/services/RewardedReadyGate.h"

namespace theme {
namespace {
using engine::GameObject;

// Shared body of the primary, secondary and dark buttons, which differ only in fill, sprite and
// text colour. It sets a size of 640 by kButtonHeight but no position.
engine::Button* MakeWideButton(GameObject* parent, const std::string& name, const std::string& text,
                               const engine::Color& fill, const engine::Sprite& sprite,
                               const engine::Color& textColor) {
    engine::Button* button = engine::ui::MakeButton(parent, name, "", fill);
    auto* image = button->GetComponent<engine::Image>();
    image->sprite = sprite;
    // The sprite carries the colour; the fill colour shows only while the sprite is not baked.
    if (sprite) image->color = engine::Color::white();
    button->rectTransform()->sizeDelta = {640, kButtonHeight};
    engine::Text* label = engine::ui::MakeText(button->gameObject(), "Text", text, kButtonSize,
                                               engine::TextAnchor::MiddleCenter, textColor);
    label->bold = true;
    // Insets keep the text off the sprite's edges: 16 at the sides, 8 above and below.
    label->rectTransform()->Stretch(16, 8, 16, 8);
    return button;
}
} // namespace

// The background image is itself the panel object, so everything a screen adds becomes its child.
// The background keeps its tint even with a sprite, unlike cards and wide buttons, which turn
// white.
GameObject* MakePanel(GameObject* canvas, const std::string& name, const std::string& title) {
    engine::Image* background = engine::ui::MakeImage(canvas, name, kBackground, sprites::kPanelBackground);
    GameObject* panel = background->gameObject();
    panel->rectTransform()->Stretch();
    engine::Image* bar = engine::ui::MakeImage(panel, "TopBar", engine::Color::white(), sprites::kTopBar);
    engine::RectTransform* barRect = bar->rectTransform();
    // Anchored to both top corners, the bar follows the canvas width. With these anchors a
    // sizeDelta x of 0 means exactly as wide as the panel, while y is the real height.
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->anchoredPosition = {0, 0};
    barRect->sizeDelta = {0, kTopBarHeight};
    engine::Text* label = engine::ui::MakeText(bar->gameObject(), "Title", title, kTitleSize,
                                               engine::TextAnchor::MiddleCenter, kText);
    label->bold = true;
    // The side insets of 180 clear the back button, which spans 40 to 160 from the left edge, and
    // keep the title centred.
    label->rectTransform()->Stretch(180, 0, 180, 0);
    return panel;
}

// Looks the label up by path on each call. A null panel, or one without that path, gives null.
engine::Text* PanelTitle(GameObject* panel) {
    GameObject* title = panel ? panel->Find("TopBar/Title") : nullptr;
    return title ? title->GetComponent<engine::Text>() : nullptr;
}

// Replaces MakePanel's insets of 180. Unequal values move the title's centre off the bar's centre.
// A panel without a title is left as it is.
void KeepTitleBetween(GameObject* panel, float left, float right) {
    if (engine::Text* title = PanelTitle(panel)) title->rectTransform()->Stretch(left, 0, right, 0);
}

// Sets no size or position, so the card must be placed by its caller.
engine::Image* MakeCard(GameObject* parent, const std::string& name) {
    engine::Image* card = engine::ui::MakeImage(parent, name, kSurface, sprites::kCard);
    // The sprite carries the colour; the surface colour shows only while the sprite is not baked.
    if (sprites::kCard) card->color = engine::Color::white();
    return card;
}

// The dimmer is the root and the card its child, so hiding the returned object hides both. It is
// returned active.
GameObject* MakeOverlay(GameObject* canvas, const std::string& name, float width, float height) {
    engine::Image* dim = engine::ui::MakeImage(canvas, name, kDim);
    GameObject* overlay = dim->gameObject();
    overlay->rectTransform()->Stretch();
    engine::Image* card = MakeCard(overlay, "Window");
    card->rectTransform()->Place({0.5f, 0.5f}, {width, height});
    return overlay;
}

// The only wide button with dark text, to be readable on gold. The fill passed here and in the two
// builders below shows only when the sprite is missing.
engine::Button* MakePrimaryButton(GameObject* parent, const std::string& name, const std::string& text) {
    return MakeWideButton(parent, name, text, kAccent, sprites::kButtonPrimary, kTextOnAccent);
}

engine::Button* MakeSecondaryButton(GameObject* parent, const std::string& name, const std::string& text) {
    return MakeWideButton(parent, name, text, kBlue, sprites::kButtonSecondary, kText);
}

engine::Button* MakeDarkButton(GameObject* parent, const std::string& name, const std::string& text) {
    return MakeWideButton(parent, name, text, kSurfaceRaised, sprites::kButtonDark, kText);
}

engine::Button* MakeIconButton(GameObject* parent, const std::string& name, const engine::Sprite& icon,
                               float size) {
    engine::Button* button = engine::ui::MakeButton(parent, name, "", engine::Color::white());
    button->GetComponent<engine::Image>()->sprite = sprites::kRoundButton;
    button->rectTransform()->sizeDelta = {size, size};
    engine::Image* glyph = engine::ui::MakeImage(button->gameObject(), "Icon", engine::Color::white(), icon);
    glyph->raycastTarget = false;
    glyph->preserveAspect = true;
    // A fifth of the size on each side leaves the glyph 60% of the button: at 120 the inset is 24
    // and the glyph area 72. The glyph takes no raycasts, so the tap reaches the button.
    glyph->rectTransform()->Stretch(size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    return button;
}

// The panel must not be null. Without a "TopBar" child the button is attached to the panel itself,
// at the middle of its left side. No listener is added, so the caller decides what going back
// means.
engine::Button* MakeBackButton(GameObject* panel) {
    GameObject* bar = panel->Find("TopBar");
    engine::Button* back = MakeIconButton(bar ? bar : panel, "BackButton", sprites::kIconBack);
    back->rectTransform()->Place({0, 0.5f}, {kIconButtonSize, kIconButtonSize}, {kMargin, 0});
    return back;
}

engine::Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                        engine::Color color) {
    return engine::ui::MakeText(parent, name, text, fontSize, engine::TextAnchor::MiddleCenter, color);
}

// Without a sprite argument the image starts with an empty one, which the caller can set later.
engine::Image* MakePicture(GameObject* parent, const std::string& name, engine::Sprite sprite) {
    engine::Image* image = engine::ui::MakeImage(parent, name, engine::Color::white(), std::move(sprite));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// Adds a second label and a RewardedReadyGate that holds the button and both labels. With no
// button, or no caption given or found under "Text", it does nothing. Call it once the caption has
// its final style, since later changes to the caption are not copied.
void WaitForRewardedAd(engine::Button* button, engine::Text* caption) {
    if (!button) return;
    if (!caption)
        if (GameObject* text = button->gameObject()->Find("Text"))
            caption = text->GetComponent<engine::Text>();
    if (!caption) return;
    // The same look and place as the caption it stands in for.
    GameObject* parent = caption->gameObject()->parent();
    engine::Text* loading = engine::ui::MakeText(parent ? parent : button->gameObject(), "Loading", "",
                                                 caption->fontSize, caption->alignment, caption->color);
    loading->bold = caption->bold;
    engine::RectTransform* from = caption->rectTransform();
    engine::RectTransform* to = loading->rectTransform();
    // Anchors, pivot, size and position are copied together, because size and position only mean
    // the same place under the same anchors and pivot. Both labels also share a parent.
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    to->pivot = from->pivot;
    to->sizeDelta = from->sizeDelta;
    to->anchoredPosition = from->anchoredPosition;
    Localize(loading, "ads.loading");
    // Starts hidden, so the caption and the loading text do not overlap before the gate acts.
    loading->gameObject()->SetActive(false);
    // On the caption's parent, so a caption shown only on some tiles gates only those.
    auto* gate = (parent ? parent : button->gameObject())->AddComponent<RewardedReadyGate>();
    // For a themed button the caption's parent is the button itself. For a shop tile it is the
    // "Ads" object, so the gate sits there and not on the tile.
    gate->_button = button;
    gate->_caption = caption->gameObject();
    gate->_loading = loading->gameObject();
}

} // namespace theme

// Finds the label by the name "Text" and passes it to the overload for texts. A missing button or
// label is passed on as null.
LocalizedText* Localize(engine::Button* button, std::string_view key) {
    engine::GameObject* label = button ? button->gameObject()->Find("Text") : nullptr;
    return Localize(label ? label->GetComponent<engine::Text>() : nullptr, key);
}
