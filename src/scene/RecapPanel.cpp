/*
 * Builds two parts of the case-opening screen: the row that sets how many cases one tap opens, and
 * the overlay that lists the drops of a bulk opening. Both are wired to the CaseOpenController
 * passed in, which receives pointers to the finished controls. The recap and the controller also
 * hold each other, so a button on the overlay can start another round. The clicks play a sound
 * before they act.
 */
#include "scene/RecapPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/OpeningRecap.h"
#include "scene/Layout.h"
#include "scene/RecapItemTemplate.h"
#include "scene/Theme.h"

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// Plays the click sound, or stays silent when there is no sound controller.
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}

} // namespace

void BuildCountStepper(GameObject* panel, CaseOpenController* controller) {
    GameObject* row = ui::MakeObject(panel, "CountRow");
    // Left of Open (which starts 280 left of the middle), and still beside it on a wide screen.
    row->rectTransform()->Place({0.5f, 1}, {212, 100}, {-404, -910});
    engine::Button* less = theme::MakeDarkButton(row, "LessButton", "-");
    engine::Button* more = theme::MakeDarkButton(row, "MoreButton", "+");
    engine::Text* count = theme::MakeLabel(row, "Count", "", theme::kBodySize);
    count->bold = true;
    // The widths add up to the row exactly: 64 + 4 + 76 + 4 + 64 = 212. Change one and the row's
    // size above must follow.
    layout::Row band(layout::Edge::Top, 0, 100, {.spacing = 4});
    band.Add(less, {64, 90});
    band.Add(count, {76, 90});
    band.Add(more, {64, 90});
    engine::Ref<CaseOpenController> ref(controller);
    // Both buttons work from the controller's count at the moment of the tap and keep no number of
    // their own.
    less->onClick.AddListener([ref] {
        Click();
        if (ref) ref->SetOpenCount(ref->openCount() - 1);
    });
    more->onClick.AddListener([ref] {
        Click();
        if (ref) ref->SetOpenCount(ref->openCount() + 1);
    });
    controller->_countRow = row;
    controller->_countText = count;
    controller->_lessButton = less;
    controller->_moreButton = more;
    row->SetActive(false);
}

GameObject* BuildRecapPanel(GameObject* panel, CaseOpenController* controller) {
    // The recap makes its tiles from this template, so it is registered before the recap is added.
    engine::Resources::RegisterTemplate(OpeningRecap::kTemplate, [] { return BuildRecapItem(); });
    GameObject* overlay = theme::MakeOverlay(panel, "RecapPanel", 980, 1500);
    GameObject* window = overlay->Find("Window");
    layout::Column top(window, {.padding = {.top = 36}, .spacing = 16});
    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    top.Add(title, {880, 80});
    engine::Text* total = theme::MakeLabel(window, "Total", "", theme::kBodySize);
    total->color = theme::kAccent;
    top.Add(total, {880, 64});

    ui::ScrollView view = ui::MakeScrollView(window, "Grid", true);
    top.Add(view.root, {900, 940});
    auto* grid = view.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Three columns take 3 * 270 + 2 * 16 = 842 of the view's 900. Three rows take 8 + 3 * 262 + 2
    // * 16 + 8 = 834 of its 940, so nine tiles fit and a tenth makes the grid scroll.
    grid->cellSize = {kRecapItemWidth, kRecapItemHeight};
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding.top = 8;
    grid->padding.bottom = 8;

    engine::Button* close = theme::MakePrimaryButton(window, "CloseButton");
    Localize(close, "common.close");
    // The buttons are pinned to the foot of the window apart from the column: this one covers 36
    // to 156, the pair above it 180 to 300. The column ends 348 above the foot, which leaves 48
    // between them.
    layout::Pin(close, {0.5f, 0.0f}, {600, 120}, {0, 36});

    // Another round of the same container, one or as many as this one, above the way out.
    engine::Button* one = theme::MakeSecondaryButton(window, "OpenOneButton");
    Localize(one, "recap.open_one");
    layout::Pin(one, {0.0f, 0.0f}, {420, 120}, {50, 180});
    engine::Button* again = theme::MakeSecondaryButton(window, "OpenAgainButton");
    layout::Pin(again, {1.0f, 0.0f}, {420, 120}, {50, 180});

    auto* recap = overlay->AddComponent<OpeningRecap>();
    recap->_opening = controller;
    recap->_openOneButton = one;
    recap->_openAgainButton = again;
    recap->_content = view.content;
    recap->_title = title;
    recap->_total = total;
    engine::Ref<OpeningRecap> ref(recap);
    close->onClick.AddListener([ref] {
        Click();
        if (ref) ref->Close();
    });
    one->onClick.AddListener([ref] {
        Click();
        if (ref) ref->OpenAgain(1);
    });
    // The count is read at the tap, not when the panel is built, so it belongs to the round being
    // shown.
    again->onClick.AddListener([ref] {
        Click();
        if (ref) ref->OpenAgain(ref->AgainCount());
    });
    controller->_recap = recap;
    overlay->SetActive(false);
    return overlay;
}
