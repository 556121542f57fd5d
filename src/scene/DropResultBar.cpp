/*
 * Adds the controls for a fresh drop to an existing result screen, and later connects those
 * screens to the code that produces drops. The two steps are separate because the connections are
 * found by panel name under the canvas: the panels must all be built before the wiring runs. The
 * opening screen and its result screens end up pointing at each other, while crafting only points
 * at the inspect screen's result.
 */
#include "scene/DropResultBar.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/CraftingSystem.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/DropResult.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
namespace ui = engine::ui;

namespace {
// Heights from the foot, one kRowGap apart: Keep at 110, Sell and Open another at 275, the value
// at 440.
constexpr float kFootY = 110;
constexpr float kRowGap = 165;
} // namespace

DropResult* BuildDropResultBar(GameObject* screen, engine::Button* back, GameObject* revealParent,
                               LocalizedText* backCaption) {
    auto* result = screen->AddComponent<DropResult>();
    result->_backButton = back;
    if (backCaption) {
        result->_backCaption = backCaption;
        // The caption's present key is saved so it can be put back after Keep has replaced it. It
        // must therefore be set before this call.
        result->_backKey = backCaption->_key;
    }

    engine::Image* reveal = ui::MakeImage(revealParent, "Reveal", engine::Color::white());
    reveal->rectTransform()->Stretch();
    reveal->raycastTarget = false;
    // A horizontally filled image can be uncovered sideways by changing its fill amount, without
    // resizing it.
    reveal->type = engine::Image::Type::Filled;
    reveal->fillMethod = engine::Image::FillMethod::Horizontal;
    reveal->gameObject()->SetAsFirstSibling();
    reveal->gameObject()->SetActive(false);
    result->_reveal = reveal;

    GameObject* bar = ui::MakeObject(screen, "ResultBar");
    bar->rectTransform()->Stretch();
    result->_bar = bar;

    if (!backCaption) {
        // Beside the screen's back arrow, on the same line.
        engine::Button* keep = theme::MakePrimaryButton(bar, "KeepButton");
        Localize(keep, "result.keep");
        // Shifted right by 100 to leave room for the arrow, it spans -300 to 500 from the centre,
        // so its right edge lines up with the row above.
        layout::Pin(keep, {0.5f, 0.0f}, {800, theme::kButtonHeight}, {100, kFootY});
        result->_keepButton = keep;
    }
    engine::Button* sell = theme::MakeSecondaryButton(bar, "SellButton");
    Localize(sell, "result.sell");
    // Sell spans -500 to -10 and its neighbour 10 to 500, which leaves a gap of 20 between them.
    layout::Pin(sell, {0.5f, 0.0f}, {490, theme::kButtonHeight}, {-255, kFootY + kRowGap});
    result->_sellButton = sell;
    engine::Button* another = theme::MakeDarkButton(bar, "OpenAnotherButton");
    Localize(another, "result.open_another");
    layout::Pin(another, {0.5f, 0.0f}, {490, theme::kButtonHeight}, {255, kFootY + kRowGap});
    result->_openAnotherButton = another;

    // The value: the coin icon, then the figure to its right.
    GameObject* row = ui::MakeObject(bar, "ValueRow");
    layout::Pin(row, {0.5f, 0.0f}, {600, 100}, {0, kFootY + 2 * kRowGap});
    result->_valueRow = row;
    engine::Image* coin = theme::MakePicture(row, "CoinIcon", theme::sprites::kIconCoins);
    layout::Pin(coin, {0.5f, 0.5f}, {84, 84}, {-85, 0});
    engine::Text* value =
        ui::MakeText(row, "Value", "", theme::kHeadingSize, engine::TextAnchor::MiddleLeft, theme::kAccent);
    value->bold = true;
    value->wrap = false;
    // The box starts at 175 - 200 = -25, just right of the coin's edge at -43. With left alignment
    // and no wrapping, longer figures grow to the right.
    layout::Pin(value, {0.5f, 0.5f}, {400, 100}, {175, 0});
    result->_valueText = value;
    // The controller sits on the screen, not on the bar, so hiding the bar doesn't switch it off
    // too.
    bar->SetActive(false);
    return result;
}

void WireDropResults(GameObject* canvas) {
    GameObject* opening = canvas->Find("OpenCasePanel");
    for (const char* screen : {"InspectWeapon", "WinPanel"}) {
        GameObject* root = canvas->Find(screen);
        auto* result = root ? root->GetComponent<DropResult>() : nullptr;
        // A screen that is absent or has no result bar is skipped, not treated as an error.
        if (!result) continue;
        if (opening) result->_opening = opening->GetComponent<CaseOpenController>();
    }
    auto resultOf = [canvas](const char* screen) -> DropResult* {
        GameObject* root = canvas->Find(screen);
        return root ? root->GetComponent<DropResult>() : nullptr;
    };
    if (auto* controller = opening ? opening->GetComponent<CaseOpenController>() : nullptr) {
        controller->_inspectResult = resultOf("InspectWeapon");
        controller->_giftResult = resultOf("WinPanel");
    }
    if (GameObject* crafting = canvas->Find("CraftingPanel"))
        if (auto* system = crafting->GetComponent<CraftingSystem>())
            system->_result = resultOf("InspectWeapon");
}
