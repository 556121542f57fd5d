#include "scene/GiftPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WelcomeGift.h"
#include "scene/Theme.h"

engine::GameObject* BuildGiftPanel(engine::GameObject* canvas) {
    engine::GameObject* overlay = theme::MakeOverlay(canvas, "GiftPanel", 900, 1120);
    engine::GameObject* window = overlay->Find("Window");
    auto* gift = overlay->AddComponent<WelcomeGift>();

    engine::Image* picture =
        engine::ui::MakeImage(window, "Icon", engine::Color::white(), theme::sprites::kIconGift);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    picture->rectTransform()->Place({0.5f, 1.0f}, {340, 340}, {0, -50});

    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kTitleSize);
    title->bold = true;
    title->color = theme::kAccent;
    title->rectTransform()->Place({0.5f, 1.0f}, {820, 120}, {0, -410});
    Localize(title, "gift.title");

    engine::Text* body = theme::MakeLabel(window, "Body", "", theme::kBodySize);
    body->color = theme::kTextDim;
    body->alignment = engine::TextAnchor::UpperCenter;
    body->rectTransform()->Place({0.5f, 1.0f}, {780, 230}, {0, -550});
    Localize(body, "gift.body");

    engine::Ref<WelcomeGift> giftRef(gift);
    engine::Button* open = theme::MakePrimaryButton(window, "OpenButton", "");
    open->rectTransform()->Place({0.5f, 0.0f}, {700, 150}, {0, 210});
    Localize(open, "gift.open");
    open->onClick.AddListener([giftRef] {
        if (giftRef) giftRef->OpenGift();
    });

    engine::Button* later = theme::MakeDarkButton(window, "LaterButton", "");
    later->rectTransform()->Place({0.5f, 0.0f}, {700, 130}, {0, 56});
    Localize(later, "common.later");
    later->onClick.AddListener([giftRef] {
        if (giftRef) giftRef->Close();
    });
    return overlay;
}
