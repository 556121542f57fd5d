/*
 * Assembles the case-opening screen under the canvas: a header, the roulette strip with its centre
 * marker, the action buttons and the list of possible drops. The panel is hidden first and given
 * one CaseOpenController; the builders then create their widgets and store them in its fields, so
 * the references are in place when the screen is first shown. Taps travel the other way, from
 * button listeners into the controller's OpenCase and SkipSpin. The strip's pivot, cell offsets
 * and starting position all come from RouletteLayout and depend on each other, so those numbers
 * must change as a set.
 */
#include "scene/OpenCasePanel.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/SoundContoller.h"
#include "game/opening/CaseItem.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/CenterConroller.h"
#include "game/opening/PreviewController.h"
#include "game/opening/PreviewItem.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/OddsPanel.h"
#include "scene/PreviewTileTemplate.h"
#include "scene/RecapPanel.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// The strip sits on a band darker than the panel so the rarity gradients glow; the marker is the gold.
const Color kBand = Color::FromHex(0x0a0d17ff);
const Color kMarker = Color::FromHex(0xffc83dff);

// One strip cell: a card with the rarity gradient, the icon and the name; its area is the cell's rect.
void BuildCell(GameObject* strip, int index) {
    GameObject* go = ui::MakeObject(strip, "CaseItem");
    engine::RectTransform* rt = go->rectTransform();
    // Anchored on the strip's pivot, so a cell's world x is exactly the strip's plus its offset.
    rt->anchorMin = rt->anchorMax = strip->rectTransform()->pivot;
    // Offsets run from the strip's pivot: cell 0 sits at -8200, cell 41 at -8200 + 41 * 200 = 0,
    // and cell 71 at 6000. A cell is 188 wide on a pitch of 200, which leaves a gap of 12 between
    // neighbours.
    rt->sizeDelta = {RouletteLayout::kCellWidth, RouletteLayout::kCellHeight};
    rt->anchoredPosition = {RouletteLayout::kFirstCellX + index * RouletteLayout::kPitch, 0};

    layout::Fill(go, "Card", theme::kSurfaceRaised)->sprite = theme::sprites::kCard;
    // The gradient and the icon start disabled, so a cell that has no item yet shows the bare card
    // instead of plain white rectangles.
    Image* grad = layout::Fill(go, "GradImage", Color::white(), 3, 3, 3, 3);
    grad->enabled = false;
    Image* icon = layout::Fill(go, "WeaponImage", Color::white(), 14, 86, 14, 14);
    icon->preserveAspect = true;
    icon->enabled = false;
    Text* name = ui::MakeText(go, "WeaponName", "", 22, TextAnchor::MiddleCenter, theme::kText);
    // The name spans the cell less 12 units and occupies heights 4 to 84 from the bottom; the
    // icon's bottom inset of 86 keeps the picture clear of it.
    name->rectTransform()->anchorMin = {0, 0};
    name->rectTransform()->anchorMax = {1, 0};
    name->rectTransform()->pivot = {0.5f, 0};
    name->rectTransform()->sizeDelta = {-12, 80};
    name->rectTransform()->anchoredPosition = {0, 4};

    go->AddComponent<engine::BoxCollider2D>();
    auto* cell = go->AddComponent<CaseItem>();
    cell->id = index;
    cell->_weaponImage = icon;
    cell->_gradImage = grad;
    cell->_weaponName = name;
}

// The band across the screen that holds the strip, its edge lines and the centre marker.
GameObject* BuildStrip(GameObject* panel, CaseOpenController* controller) {
    Image* window = ui::MakeImage(panel, "StripWindow", kBand);
    engine::RectTransform* wrt = window->rectTransform();
    wrt->anchorMin = {0, 1};
    wrt->anchorMax = {1, 1};
    wrt->pivot = {0.5f, 1};
    wrt->sizeDelta = {0, RouletteLayout::kWindowHeight};
    wrt->anchoredPosition = {0, -520};
    window->raycastTarget = false;
    window->gameObject()->AddComponent<engine::RectMask2D>();

    GameObject* strip = ui::MakeObject(window->gameObject(), "CasePanel");
    engine::RectTransform* srt = strip->rectTransform();
    // The pivot is not the strip's centre but the point the cell offsets are measured from. The
    // left edge lies at -8200 - 94 = -8294 and the width is 71 * 200 + 188 = 14388, so the pivot
    // is 8294 / 14388, about 0.576 of the way along. With another pivot the rect would no longer
    // cover the cells.
    const float left = RouletteLayout::kFirstCellX - RouletteLayout::kCellWidth / 2;
    const float width = (RouletteLayout::kCells - 1) * RouletteLayout::kPitch + RouletteLayout::kCellWidth;
    srt->anchorMin = srt->anchorMax = {0, 0.5f};
    srt->pivot = {-left / width, 0.5f};
    srt->sizeDelta = {width, RouletteLayout::kCellHeight};
    // The anchor is the window's left edge. At 8000 the first cell's centre is 200 units left of
    // that edge and the last one's is at 14000, so the band is filled before a spin; a spin then
    // lowers this x and the cells move left.
    srt->anchoredPosition = {RouletteLayout::kStartX, 0};
    for (int i = 0; i < RouletteLayout::kCells; ++i)
        BuildCell(strip, i);

    for (float y : {0.0f, 1.0f}) {
        Image* edge = ui::MakeImage(window->gameObject(), y == 0 ? "BottomEdge" : "TopEdge", theme::kOutline);
        engine::RectTransform* ert = edge->rectTransform();
        ert->anchorMin = {0, y};
        ert->anchorMax = {1, y};
        ert->pivot = {0.5f, y};
        ert->sizeDelta = {0, 4};
        edge->raycastTarget = false;
    }

    // The strip fades into the band at both screen edges, in steps, so cells slide in and out softly.
    constexpr int kFadeSteps = 8;
    constexpr float kFadeStep = 18.0f;
    for (float side : {0.0f, 1.0f}) {
        GameObject* fade = ui::MakeObject(window->gameObject(), side == 0 ? "FadeLeft" : "FadeRight");
        fade->rectTransform()->Stretch();
        // Each step is 18 wide, so a fade covers 144 units. Opacity drops evenly from 0.9 at the
        // screen edge (i = 0) to 0.9 * (1 - 7/8) = 0.1125 at the innermost step. The cast matters:
        // as an integer division i / kFadeSteps would be 0 for every step.
        for (int i = 0; i < kFadeSteps; ++i) {
            Color shade = kBand;
            shade.a = 0.9f * (1.0f - static_cast<float>(i) / kFadeSteps);
            Image* band = ui::MakeImage(fade, "Step", shade);
            engine::RectTransform* brt = band->rectTransform();
            brt->anchorMin = {side, 0};
            brt->anchorMax = {side, 1};
            brt->pivot = {side, 0.5f};
            brt->sizeDelta = {kFadeStep, 0};
            // The pivot sits on the same side as the anchor, so the steps lie edge to edge: x runs
            // 0, 18, 36 inward from the left and 0, -18, -36 inward from the right.
            brt->anchoredPosition = {(side == 0 ? 1 : -1) * i * kFadeStep, 0};
            band->raycastTarget = false;
        }
    }

    Image* marker = ui::MakeImage(window->gameObject(), "Center", kMarker);
    marker->rectTransform()->Place({0.5f, 0.5f}, {6, RouletteLayout::kWindowHeight});
    marker->raycastTarget = false;
    for (float y : {0.0f, 1.0f}) {
        Image* tip = ui::MakeImage(marker->gameObject(), y == 0 ? "BottomTip" : "TopTip", kMarker);
        tip->rectTransform()->Place({0.5f, y}, {34, 16});
        tip->raycastTarget = false;
    }
    // The marker's collider is a trigger, so it can overlap the cells' colliders as they pass
    // without blocking them.
    auto* area = marker->gameObject()->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    marker->gameObject()->AddComponent<CenterConroller>();

    // A tap anywhere on the sliding strip cuts the slide short; the catcher is there only while it slides.
    Image* catcher = ui::MakeImage(window->gameObject(), "StripSkip", Color{0, 0, 0, 0});
    // Last child of the window, so it lies over the cells. It is fully transparent but, unlike the
    // images around it, keeps its raycast target, so it can take the tap.
    catcher->rectTransform()->Stretch();
    auto* stripSkip = catcher->gameObject()->AddComponent<engine::Button>();
    stripSkip->onClick.AddListener([controller] { controller->SkipSpin(); });
    catcher->gameObject()->SetActive(false);
    controller->_stripSkip = stripSkip;

    controller->_casePanel = strip->transform();
    controller->_center = marker->transform();
    return strip;
}

void BuildHeader(GameObject* panel, CaseOpenController* controller) {
    Image* logo = ui::MakeImage(panel, "CollectionLogo");
    logo->rectTransform()->Place({0.5f, 1}, {280, 280}, {0, -100});
    logo->preserveAspect = true;
    logo->raycastTarget = false;

    Text* name = ui::MakeText(panel, "CollectionName", "", theme::kHeadingSize, TextAnchor::MiddleCenter,
                              theme::kText);
    name->rectTransform()->Place({0.5f, 1}, {1000, 80}, {0, -390});
    name->bold = true;

    controller->_collectionLogo = logo;
    controller->_collectionName = name;
}

void BuildButtons(GameObject* panel, CaseOpenController* controller) {
    engine::Button* open = theme::MakePrimaryButton(panel, "OpenCaseButton");
    open->rectTransform()->Place({0.5f, 1}, {560, theme::kButtonHeight}, {0, -890});
    // The panel is already inactive here, so the search is told to include inactive objects;
    // otherwise the label could be missed and keep its default size.
    if (auto* label = open->gameObject()->GetComponentInChildren<Text>(true)) {
        label->fontSize = 60;
        label->bold = true;
    }
    open->onClick.AddListener([controller] { controller->OpenCase(); });
    // Space (X on a controller) opens the case wherever the focus is.
    open->gameObject()->AddComponent<engine::KeyShortcut>()->padKey = engine::KeyCode::GamepadX;

    engine::Button* exit = theme::MakeIconButton(panel, "ExitButton", theme::sprites::kIconBack);
    exit->rectTransform()->Place({0, 1}, {theme::kIconButtonSize, theme::kIconButtonSize},
                                 {theme::kMargin, -theme::kMargin});
    exit->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
    });

    engine::Button* skip = theme::MakeDarkButton(panel, "SkipButton");
    Localize(skip, "opening.skip");
    skip->rectTransform()->Place({1, 1}, {240, theme::kIconButtonSize}, {-theme::kMargin, -theme::kMargin});
    skip->onClick.AddListener([controller] { controller->SkipSpin(); });
    // Space or Enter (X on a controller) cuts the slide short, as the Open button's shortcut waits.
    auto* skipKeys = skip->gameObject()->AddComponent<engine::KeyShortcut>();
    // Open and Skip share this pad button, so only one of the two should be live at a time; Skip
    // therefore starts inactive and leaves the key to Open until a spin.
    skipKeys->padKey = engine::KeyCode::GamepadX;
    skipKeys->alsoEnter = true;
    skip->gameObject()->SetActive(false);

    controller->_openCaseButton = open;
    controller->_exitButton = exit;
    controller->_skipButton = skip;
}

// The odds can be read before a spin, not during it, and a view left open does not come back with the
// next container.
class OddsFollowsSpin : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<GameObject> overlay;
    engine::Ref<CaseOpenController> controller;

  protected:
    // Runs on the panel, not on the overlay, so it still works while the overlay is closed and
    // pauses when the whole screen is hidden.
    void LateUpdate() override {
        if (button && controller) button->SetInteractable(!controller->IsSpinning());
        // A frame that passed without this update means the screen was hidden in between.
        const float now = engine::Time::unscaledTime;
        // Updates in consecutive frames are one delta apart: at 0.016 s the gap is 0.016, below
        // the limit of 0.024. After two seconds hidden the gap is about 2, so the overlay is
        // closed. seen_ skips the first update, when last_ is still 0 and the gap would mean
        // nothing. Unscaled time keeps the test independent of the time scale.
        if (seen_ && now - last_ > 1.5f * engine::Time::unscaledDeltaTime && overlay)
            overlay->SetActive(false);
        last_ = now;
        seen_ = true;
    }

  private:
    float last_ = 0.0f;
    bool seen_ = false;
};

void BuildPreview(GameObject* panel, CaseOpenController* controller) {
    Text* caption = theme::MakeLabel(panel, "PreviewCaption", "", theme::kSmallSize);
    caption->rectTransform()->Place({0.5f, 1}, {520, 50}, {0, -1060});
    caption->alignment = TextAnchor::MiddleCenter;
    caption->color = theme::kTextDim;
    Localize(caption, "opening.possible_drops");
    for (float side : {-1.0f, 1.0f}) {
        Image* rule = ui::MakeImage(panel, side < 0 ? "RuleLeft" : "RuleRight", theme::kOutline);
        rule->rectTransform()->Place({0.5f, 1}, {160, 3}, {side * 330, -1084});
        rule->raycastTarget = false;
    }

    ui::ScrollView view = ui::MakeScrollView(panel, "PreviewController", true);
    view.root->rectTransform()->Stretch(30, 24, 30, 1120);
    GameObject* content = view.content->gameObject();
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kPreviewCellWidth, kPreviewCellHeight};
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->growColumns = true;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 12;
    grid->padding.bottom = 12;

    auto* preview = view.root->AddComponent<PreviewController>();
    preview->_content = content->transform();
    controller->_previewController = preview;

    // The exact chances behind the list, in an overlay over the screen.
    engine::Button* odds = theme::MakeSecondaryButton(panel, "OddsButton");
    // Beside Open, clear of the list caption, and still beside it on a wide screen.
    odds->rectTransform()->Place({0.5f, 1}, {190, 100}, {411, -910});
    Localize(odds, "odds.button");
    GameObject* oddsPanel = BuildOddsPanel(panel, controller);
    auto* follow = panel->AddComponent<OddsFollowsSpin>();
    follow->button = odds;
    follow->overlay = oddsPanel;
    follow->controller = controller;
    // The listener holds a Ref rather than the raw pointer and tests it, since the overlay may be
    // gone when a tap arrives.
    engine::Ref<GameObject> oddsRef(oddsPanel);
    odds->onClick.AddListener([oddsRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (oddsRef) oddsRef->SetActive(true);
    });
}

} // namespace

GameObject* BuildOpenCasePanel(GameObject* canvas) {
    RegisterPreviewTemplates();

    Image* background =
        ui::MakeImage(canvas, "OpenCasePanel", theme::kBackground, theme::sprites::kPanelBackground);
    GameObject* panel = background->gameObject();
    panel->rectTransform()->Stretch();
    // Built hidden: the hub shows it, and showing it is what prepares it.
    panel->SetActive(false);

    // Added after the panel is hidden: showing the panel prepares the screen, and by then the
    // builders below must have filled the controller's fields.
    auto* controller = panel->AddComponent<CaseOpenController>();
    BuildHeader(panel, controller);
    BuildStrip(panel, controller);
    BuildButtons(panel, controller);
    BuildPreview(panel, controller);
    BuildCountStepper(panel, controller);
    BuildRecapPanel(panel, controller);
    // Needs the hub on the canvas already; without a PanelController there the panel is still
    // built, but no hub receives its controller.
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_caseController = controller;
    return panel;
}
