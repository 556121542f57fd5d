#include "scene/RatePanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/Interstitial.h"
#include "game/ui/RateController.h"
#include "game/ui/StarController.h"
#include "platform/settings/BuildSettings.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {
constexpr int kStars = 5;
const engine::Sprite kStarLit = engine::SpriteAt("Sprites/UI/starActive");
const engine::Sprite kStarUnlit = engine::SpriteAt("Sprites/UI/starInactive");
} // namespace

GameObject* BuildRatePanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "RatePanel", 900, 840);
    GameObject* window = overlay->Find("Window");
    auto* rate = overlay->AddComponent<RateСontroller>();

    Text* title =
        ui::MakeText(window, "Title", "", theme::kTitleSize, TextAnchor::MiddleCenter, theme::kAccent);
    title->bold = true;
    title->rectTransform()->Place({0.5f, 1}, {820, 110}, {0, -50});
    Localize(title, "rate.title");
    Text* body =
        ui::MakeText(window, "Message", "", theme::kBodySize, TextAnchor::MiddleCenter, theme::kTextDim);
    body->rectTransform()->Place({0.5f, 1}, {760, 120}, {0, -170});
    Localize(body, "rate.body");

    GameObject* row = ui::MakeObject(window, "Stars");
    row->rectTransform()->Place({0.5f, 1}, {800, 150}, {0, -320});
    for (int i = 0; i < kStars; ++i) {
        engine::Image* star = ui::MakeImage(row, "Star", Color::white(), kStarUnlit);
        star->preserveAspect = true;
        star->rectTransform()->Place({0.5f, 0.5f}, {136, 136}, {(i - 2) * 156.0f, 0});
        auto* controller = star->gameObject()->AddComponent<StarController>();
        controller->_id = i;
        controller->_rateController = rate;
        rate->_stars.emplace_back(star);
    }

    engine::Ref<RateСontroller> ref(rate);
    engine::Button* confirm = theme::MakePrimaryButton(window, "RateButton");
    Localize(confirm, "rate.rate");
    confirm->rectTransform()->Place({0.5f, 0}, {700, 140}, {0, 180});
    confirm->SetInteractable(false);
    confirm->onClick.AddListener([ref] {
        if (ref) ref->Rate();
    });
    engine::Button* later = theme::MakeDarkButton(window, "CloseButton");
    Localize(later, "common.later");
    later->rectTransform()->Place({0.5f, 0}, {700, 120}, {0, 40});
    engine::Ref<GameObject> overlayRef(overlay);
    later->onClick.AddListener([overlayRef] {
        if (overlayRef) overlayRef->SetActive(false);
    });

    rate->_rateButton = confirm;
    rate->_activeSprite = kStarLit;
    rate->_inActiveSprite = kStarUnlit;
    rate->_ratePanel = overlay;
    rate->_gameUrl = platform::BuildSettings::Current().storePageUrl;
    Interstitial::showReview = [] {
        if (RateСontroller::instance) RateСontroller::instance->ShowReview();
    };
    overlay->SetActive(false);
    return overlay;
}
