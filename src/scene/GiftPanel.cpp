/*
 * Fills an overlay window with the welcome gift's picture, texts and two buttons, and puts the
 * WelcomeGift component on the overlay root to carry out the choices. One column places content
 * down from the window's top and a second places the buttons up from its foot, so the two are
 * spaced independently. Title, body and buttons are created blank and take their words from locale
 * keys.
 */
#include "scene/GiftPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WelcomeGift.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

engine::GameObject* BuildGiftPanel(engine::GameObject* canvas) {
    engine::GameObject* overlay = theme::MakeOverlay(canvas, "GiftPanel", 900, 1120);
    engine::GameObject* window = overlay->Find("Window");
    auto* gift = overlay->AddComponent<WelcomeGift>();

    // From the top: the gift, what it is and what it holds; the two choices at the foot.
    layout::Column column(window, {.padding = {.top = 50}, .spacing = 20});
    engine::Image* picture =
        engine::ui::MakeImage(window, "Icon", engine::Color::white(), theme::sprites::kIconGift);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    column.Add(picture, {340, 340});

    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kTitleSize);
    title->bold = true;
    title->color = theme::kAccent;
    column.Add(title, {820, 120});
    Localize(title, "gift.title");

    engine::Text* body = theme::MakeLabel(window, "Body", "", theme::kBodySize);
    body->color = theme::kTextDim;
    // Text shorter than the 230-high box stays up near the title instead of floating in the
    // middle.
    body->alignment = engine::TextAnchor::UpperCenter;
    column.Add(body, {780, 230});
    Localize(body, "gift.body");

    // Both listeners check this reference, so a tap after the component is gone has no effect.
    engine::Ref<WelcomeGift> giftRef(gift);
    engine::Button* open = theme::MakePrimaryButton(window, "OpenButton", "");
    Localize(open, "gift.open");
    open->onClick.AddListener([giftRef] {
        if (giftRef) giftRef->OpenGift();
    });

    engine::Button* later = theme::MakeDarkButton(window, "LaterButton", "");
    Localize(later, "common.later");
    later->onClick.AddListener([giftRef] {
        if (giftRef) giftRef->Close();
    });
    // This column grows upward, so the first button added is the lowest: later takes 56 to 186
    // from the foot, and open, added second, takes 210 to 360.
    layout::Column footer(window, {.padding = {.bottom = 56}, .spacing = 24, .from = layout::Edge::Bottom});
    footer.Add(later, {700, 130});
    footer.Add(open, {700, 150});
    return overlay;
}
