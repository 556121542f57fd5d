/*
 * Assembles the common parts of a screen from theme and engine pieces. MakeScreen makes the panel
 * with its title and back arrow and, on request, adds the coin balance to the bar. ScrollList and
 * VirtualRows both start from the same stretched scroll view and differ in what they put on its
 * content: a layout group that arranges the children it is given, or an InventoryGrid that makes
 * rows as they come into view.
 */
#include "scene/ScreenLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Locale.h"
#include "game/ui/MoneyText.h"
#include "game/ui/PanelController.h"
#include "scene/Theme.h"

namespace layout {
namespace {

const engine::Color kCoinsPill = engine::Color::FromHex(0x10141fff);

// The coin balance at the right of a top bar: the letter G and the balance.
void BuildCoins(engine::GameObject* bar) {
    using engine::TextAnchor;
    engine::Image* pill = engine::ui::MakeImage(bar, "Coins", kCoinsPill, theme::sprites::kCard);
    pill->raycastTarget = false;
    pill->rectTransform()->Place({1, 0.5f}, {300, 92}, {-theme::kMargin, 0});
    engine::Text* g =
        engine::ui::MakeText(pill->gameObject(), "G", "G", 46, TextAnchor::MiddleCenter, theme::kAccent);
    g->bold = true;
    g->rectTransform()->Place({0, 0.5f}, {70, 80}, {10, 0});
    engine::Text* balance =
        engine::ui::MakeText(pill->gameObject(), "MoneyText", "", 40, TextAnchor::MiddleRight, theme::kText);
    balance->bold = true;
    // Starts at 80, where the letter's box ends (10 + 70), and stops 24 short of the right edge,
    // which leaves 196 of the pill's 300 for the figure.
    balance->rectTransform()->Stretch(80, 0, 24, 0);
    balance->gameObject()->AddComponent<MoneyText>()->_moneyText = balance;
}

} // namespace

engine::GameObject* MakeScreen(engine::GameObject* canvas, const std::string& name, const TopBar& bar) {
    engine::GameObject* panel = theme::MakePanel(canvas, name);
    Localize(theme::PanelTitle(panel), bar.titleKey);
    // The balance stands on the right alone, yet the same reach is kept free on both sides;
    // reserving one side would push the title off centre.
    if (bar.coins) theme::KeepTitleBetween(panel, theme::kCoinBoxReach, theme::kCoinBoxReach);
    // Copied out because the listener outlives the caller's TopBar. With no target set, or no
    // PanelController at the time of the click, the arrow does nothing.
    void (PanelController::*back)() = bar.back;
    theme::MakeBackButton(panel)->onClick.AddListener([back] {
        if (back && PanelController::instance) (PanelController::instance->*back)();
    });
    if (bar.coins) BuildCoins(panel->Find("TopBar"));
    return panel;
}

engine::ui::ScrollView ScrollList(engine::GameObject* parent, const std::string& name, Padding inset,
                                  const ListContent& content) {
    engine::ui::ScrollView view = engine::ui::MakeScrollView(parent, name, true);
    view.root->rectTransform()->Stretch(inset.left, inset.bottom, inset.right, inset.top);
    engine::GameObject* holder = view.content->gameObject();
    engine::LayoutGroup* group = nullptr;
    // The cell size and growColumns count only in this branch. With zero columns the rows keep
    // their own heights and just the spacing is used.
    if (content.columns > 0) {
        auto* grid = holder->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = content.cell;
        grid->spacing = {content.spacing, content.spacing};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = content.columns;
        grid->growColumns = content.growColumns;
        group = grid;
    } else {
        auto* rows = holder->AddComponent<engine::VerticalLayoutGroup>();
        rows->spacing = content.spacing;
        group = rows;
    }
    // Both kinds of group share these settings, so they are set once through the base pointer.
    group->childAlignment = engine::TextAnchor::UpperCenter;
    group->padding.top = content.top;
    group->padding.bottom = content.bottom;
    return view;
}

engine::ui::ScrollView VirtualRows(engine::GameObject* parent, const std::string& name, Padding inset,
                                   glm::vec2 row, const ListContent& content) {
    engine::ui::ScrollView view = engine::ui::MakeScrollView(parent, name, true);
    view.root->rectTransform()->Stretch(inset.left, inset.bottom, inset.right, inset.top);
    view.scrollRect->decelerationRate = 0.1f;
    // Takes the cell size from `row` and is fixed at one column; the columns, cell and growColumns
    // of `content` are not read here.
    auto* rows = view.content->gameObject()->AddComponent<InventoryGrid>();
    rows->cellSize = row;
    rows->spacing = {content.spacing, content.spacing};
    rows->columns = 1;
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    rows->padding.top = content.top;
    rows->padding.bottom = content.bottom;
    // The grid needs the visible window to work out which rows are in view.
    rows->viewport = view.viewport;
    return view;
}

} // namespace layout
