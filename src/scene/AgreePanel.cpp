#include "scene/AgreePanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelController.h"
#include "scene/Theme.h"

engine::GameObject* BuildAgreePanel(engine::GameObject* canvas) {
    engine::GameObject* overlay = theme::MakeOverlay(canvas, "AgreePanel", 940, 1180);
    engine::GameObject* window = overlay->Find("Window");

    engine::Image* shield =
        engine::ui::MakeImage(window, "Icon", engine::Color::white(), theme::sprites::kIconShield);
    shield->raycastTarget = false;
    shield->preserveAspect = true;
    shield->rectTransform()->Place({0.5f, 1.0f}, {200, 200}, {0, -60});

    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    title->rectTransform()->Place({0.5f, 1.0f}, {840, 120}, {0, -280});
    Localize(title, "agree.title");

    engine::Text* body = theme::MakeLabel(window, "Body", "", theme::kBodySize);
    body->color = theme::kTextDim;
    body->alignment = engine::TextAnchor::UpperCenter;
    body->lineSpacing = 1.15f;
    body->rectTransform()->Place({0.5f, 1.0f}, {820, 420}, {0, -420});
    Localize(body, "agree.body");

    engine::Button* policy = theme::MakeDarkButton(window, "PrivacyPolicyButton", "");
    policy->rectTransform()->Place({0.5f, 0.0f}, {760, 130}, {0, 230});
    Localize(policy, "common.privacy_policy");
    policy->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenPrivacyPolicy();
    });

    engine::Button* agree = theme::MakePrimaryButton(window, "AgreeButton", "");
    agree->rectTransform()->Place({0.5f, 0.0f}, {760, 150}, {0, 60});
    Localize(agree, "agree.accept");
    agree->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->Agree();
    });
    return overlay;
}
