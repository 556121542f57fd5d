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
    theme::Localize(title, "Before you play", "Перед началом игры", "Перед початком гри");

    engine::Text* body = theme::MakeLabel(window, "Body", "", theme::kBodySize);
    body->color = theme::kTextDim;
    body->alignment = engine::TextAnchor::UpperCenter;
    body->lineSpacing = 1.15f;
    body->rectTransform()->Place({0.5f, 1.0f}, {820, 420}, {0, -420});
    theme::Localize(
        body,
        "Ironvale Case Simulator is a free simulator: no real money is spent and no real items are "
        "won. To play, please accept our privacy policy, which explains what the game keeps on "
        "this device.",
        "Ironvale Case Simulator — бесплатный симулятор: здесь не тратятся настоящие деньги и не "
        "выигрываются настоящие предметы. Чтобы играть, примите нашу политику конфиденциальности: "
        "в ней сказано, что игра хранит на этом устройстве.",
        "Ironvale Case Simulator — безкоштовний симулятор: тут не витрачаються справжні гроші й не "
        "виграються справжні предмети. Щоб грати, прийміть нашу політику конфіденційності: у ній "
        "сказано, що гра зберігає на цьому пристрої.");

    engine::Button* policy = theme::MakeDarkButton(window, "PrivacyPolicyButton", "");
    policy->rectTransform()->Place({0.5f, 0.0f}, {760, 130}, {0, 230});
    theme::Localize(policy->gameObject()->Find("Text")->GetComponent<engine::Text>(), "Privacy policy",
                    "Политика конфиденциальности", "Політика конфіденційності");
    policy->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenPrivacyPolicy();
    });

    engine::Button* agree = theme::MakePrimaryButton(window, "AgreeButton", "");
    agree->rectTransform()->Place({0.5f, 0.0f}, {760, 150}, {0, 60});
    theme::Localize(agree->gameObject()->Find("Text")->GetComponent<engine::Text>(), "Accept and play",
                    "Принять и играть", "Прийняти й грати");
    agree->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->Agree();
    });
    return overlay;
}
