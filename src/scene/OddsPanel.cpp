/*
 * Builds the odds window over its parent: a title, a hint, a scrolling list, two lines for figures
 * and a close button. The list content and the two figure labels go to an OddsPanelController on
 * the overlay, which fills them. The row template is registered first, and the overlay is returned
 * hidden. One overload ties the window to a case controller; the other builds it without one and
 * hands back the odds controller instead.
 */
#include "scene/OddsPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/opening/CaseOpenController.h"
#include "game/stats/OddsPanelController.h"
#include "scene/Layout.h"
#include "scene/OddsRowTemplate.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;

constexpr float kWindowWidth = 980.0f;
constexpr float kWindowHeight = 1640.0f;
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

GameObject* BuildOddsPanel(GameObject* openCasePanel, CaseOpenController* controller) {
    engine::Resources::RegisterTemplate(OddsPanelController::kTemplate, [] { return BuildOddsRow(); });

    GameObject* overlay = theme::MakeOverlay(openCasePanel, "OddsPanel", kWindowWidth, kWindowHeight);
    GameObject* window = overlay->Find("Window");
    layout::Column top(window, {.padding = {.top = 36}, .spacing = 20});
    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    top.Add(title, {820, 80});
    Localize(title, "odds.title");
    engine::Text* hint = theme::MakeLabel(window, "Hint", "", theme::kSmallSize - 2);
    hint->color = theme::kTextDim;
    top.Add(hint, {880, 50});
    Localize(hint, "odds.hint");

    engine::ui::ScrollView view = engine::ui::MakeScrollView(window, "List", true);
    // The extra 20 leaves 10 at each side of a row, since the list centres its children.
    top.Add(view.root, {kOddsRowWidth + 20, 1050});
    auto* list = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->padding.top = 6;
    list->padding.bottom = 6;

    engine::Text* expected = theme::MakeLabel(window, "ExpectedValue", "", theme::kBodySize);
    expected->bold = true;
    top.Add(expected, {880, 64});
    engine::Text* price = theme::MakeLabel(window, "Price", "", theme::kSmallSize);
    price->color = theme::kTextDim;
    top.Add(price, {880, 56});

    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    // Pinned to the bottom edge, outside the column. The column ends at 1416 from the top and this
    // button begins at 1640 - 36 - 120 = 1484, so 68 stays free between them.
    layout::Pin(close, {0.5f, 0.0f}, {600, 120}, {0, 36});
    Localize(close, "common.close");
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] {
        Click();
        // Hides the window without destroying it, so the same object can be shown again.
        if (overlayRef) overlayRef->SetActive(false);
    });

    auto* odds = overlay->AddComponent<OddsPanelController>();
    odds->_content = view.content;
    odds->_expected = expected;
    odds->_price = price;
    // May be null, as it is when the other overload calls this one.
    odds->_caseController = controller;
    overlay->SetActive(false);
    return overlay;
}

GameObject* BuildOddsPanel(GameObject* parent, OddsPanelController** made) {
    // The cast is needed: a bare nullptr would fit both overloads equally well and the call would
    // be ambiguous.
    GameObject* overlay = BuildOddsPanel(parent, static_cast<CaseOpenController*>(nullptr));
    // The out-pointer is optional; pass null if only the overlay is wanted.
    if (made) *made = overlay->GetComponent<OddsPanelController>();
    return overlay;
}
