/*
 * Builds the rating prompt: a question, a row of stars and two buttons, with one rate controller
 * on the overlay that the stars and the rate button all lead to. Each star carries its own index
 * and a pointer to that controller, which in turn holds the stars and both star sprites. The
 * prompt starts hidden, and the interstitial code opens it through a static callback set here.
 */
#include "scene/RatePanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/Interstitial.h"
#include "game/ui/RateController.h"
#include "game/ui/StarController.h"
#include "platform/settings/BuildSettings.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {
constexpr int kStars = 5;
constexpr float kStarSize = 136;
constexpr float kStarGap = 20;
constexpr float kStarsWidth = 800;
constexpr float kStarsHeight = 150;
const engine::Sprite kStarLit = engine::SpriteAt("Sprites/UI/starActive");
const engine::Sprite kStarUnlit = engine::SpriteAt("Sprites/UI/starInactive");
} // namespace

GameObject* BuildRatePanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "RatePanel", 900, 840);
    GameObject* window = overlay->Find("Window");
    auto* rate = overlay->AddComponent<RateСontroller>();

    // From the top: the question, a line under it and the row of stars to tap.
    layout::Column column(window, {.padding = {.top = 50}, .spacing = 10});
    Text* title =
        ui::MakeText(window, "Title", "", theme::kTitleSize, TextAnchor::MiddleCenter, theme::kAccent);
    title->bold = true;
    column.Add(title, {820, 110});
    Localize(title, "rate.title");
    Text* body =
        ui::MakeText(window, "Message", "", theme::kBodySize, TextAnchor::MiddleCenter, theme::kTextDim);
    column.Add(body, {760, 120});
    Localize(body, "rate.body");

    GameObject* row = ui::MakeObject(window, "Stars");
    column.Space(20).Add(row, {kStarsWidth, kStarsHeight});
    // Centres the stars in the row: five of 136 and four gaps of 20 take 760 of the 800 units,
    // which leaves a left padding of 20.
    layout::Row stars(layout::Edge::Top, 0, kStarsHeight,
                      {.padding = {.left = (kStarsWidth - kStars * kStarSize - (kStars - 1) * kStarGap) / 2},
                       .spacing = kStarGap});
    for (int i = 0; i < kStars; ++i) {
        engine::Image* star = ui::MakeImage(row, "Star", Color::white(), kStarUnlit);
        star->preserveAspect = true;
        stars.Add(star, {kStarSize, kStarSize});
        auto* controller = star->gameObject()->AddComponent<StarController>();
        // Ids run from 0 to 4 and the stars are appended in the same order, so a star's id is also
        // its index in the controller's list.
        controller->_id = i;
        controller->_rateController = rate;
        rate->_stars.emplace_back(star);
    }

    engine::Ref<RateСontroller> ref(rate);
    engine::Button* confirm = theme::MakePrimaryButton(window, "RateButton");
    Localize(confirm, "rate.rate");
    // Starts disabled, so the prompt cannot be confirmed until something enables the button.
    confirm->SetInteractable(false);
    confirm->onClick.AddListener([ref] {
        if (ref) ref->Rate();
    });
    engine::Button* later = theme::MakeDarkButton(window, "CloseButton");
    Localize(later, "common.later");
    // This column grows upwards from the bottom edge, so the button added first is the lowest. The
    // rate button then begins at 40 + 120 + 20 = 180 above the edge.
    layout::Column footer(window, {.padding = {.bottom = 40}, .spacing = 20, .from = layout::Edge::Bottom});
    footer.Add(later, {700, 120});
    footer.Add(confirm, {700, 140});
    engine::Ref<GameObject> overlayRef(overlay);
    later->onClick.AddListener([overlayRef] {
        if (overlayRef) overlayRef->SetActive(false);
    });

    rate->_rateButton = confirm;
    rate->_activeSprite = kStarLit;
    rate->_inActiveSprite = kStarUnlit;
    rate->_ratePanel = overlay;
    rate->_gameUrl = platform::BuildSettings::Current().storePageUrl;
    // The callback captures nothing and finds the controller when it is called, so a call made
    // while there is no instance does nothing.
    Interstitial::showReview = [] {
        if (RateСontroller::instance) RateСontroller::instance->ShowReview();
    };
    overlay->SetActive(false);
    return overlay;
}
