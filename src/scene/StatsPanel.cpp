/*
 * Builds the statistics screen from top to bottom and wires it to a StatsPanelController. A column
 * in the body stacks the totals card, the chart card, the list title and a scroll list that takes
 * the height left over. The builder makes only the frame and the labels: value texts, the bar row,
 * the list content and the empty notice are stored in the controller's fields. Row and bar tiles
 * are registered as templates under the controller's own names. The finished panel is returned
 * hidden.
 */
#include "scene/StatsPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/stats/StatsPanelController.h"
#include "scene/Layout.h"
#include "scene/StatsTemplates.h"
#include "scene/Theme.h"

using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

constexpr float kCardWidth = 1000.0f;

// The text starts empty and Localize fills it from the key, so callers pass a key and not a
// wording.
Text* Caption(GameObject* parent, const std::string& name, const char* key, int size, engine::Color color,
              TextAnchor anchor = TextAnchor::MiddleLeft) {
    Text* label = ui::MakeText(parent, name, "", size, anchor, color);
    Localize(label, key);
    return label;
}

// One line of the totals: a caption at the left and its value at the right.
Text* TotalRow(layout::Column& column, GameObject* card, const std::string& name, const char* key) {
    // The row fills the card exactly: 40 padding + 500 caption + 420 value + 40 padding = 1000,
    // which is kCardWidth. Widening one part means narrowing another.
    layout::Row row = column.AddRow(72, {.padding = {.left = 40, .right = 40}});
    row.Add(Caption(card, name + "Caption", key, theme::kSmallSize, theme::kTextDim), {500, 64});
    Text* value =
        ui::MakeText(card, name, "0", theme::kSmallSize + 4, TextAnchor::MiddleRight, theme::kAccent);
    value->bold = true;
    row.AddRight(value, {420, 64});
    return value;
}

// A square of the bar's colour and what it stands for.
void LegendEntry(layout::Row& row, GameObject* parent, const std::string& name, engine::Color color,
                 const char* key) {
    // An entry is 34 + 230 wide plus the row's spacing between swatch and caption. With the
    // legend's spacing of 14 that makes 278.
    engine::Image* swatch = ui::MakeImage(parent, name + "Swatch", color);
    swatch->raycastTarget = false;
    row.Add(swatch, {34, 34});
    row.Add(Caption(parent, name, key, 26, theme::kTextDim), {230, 44});
}

} // namespace

GameObject* BuildStatsPanel(GameObject* canvas) {
    // Registered ahead of the controller's creation, with functions that build a new tile on each
    // call.
    engine::Resources::RegisterTemplate(StatsPanelController::kRowTemplate, [] { return BuildStatsRow(); });
    engine::Resources::RegisterTemplate(StatsPanelController::kBarTemplate, [] { return BuildTierBar(); });

    GameObject* panel = theme::MakePanel(canvas, "StatsPanel");
    Localize(theme::PanelTitle(panel), "stats.title");
    engine::Ref<GameObject> panelRef(panel);
    // Back only hides the panel, so the same object can be shown again. The sound controller may
    // be absent, in which case the panel still closes.
    theme::MakeBackButton(panel)->onClick.AddListener([panelRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (panelRef) panelRef->SetActive(false);
    });

    GameObject* body = ui::MakeObject(panel, "Body");
    // The bottom inset is 30, and the top one clears the top bar with a gap of 24. The list height
    // below subtracts the same numbers, so change them together.
    body->rectTransform()->Stretch(0, 30, 0, theme::kTopBarHeight + 24);
    layout::Column column(body, {.spacing = 24});

    engine::Image* summary = theme::MakeCard(body, "Summary");
    column.Add(summary, {kCardWidth, 420});
    // Five rows of 72, four gaps of 6 and the top padding of 24 make 408, which fits the card's
    // 420. A sixth row would need a taller card.
    layout::Column rows(summary->gameObject(), {.padding = {.top = 24}, .spacing = 6});
    auto* controller = panel->AddComponent<StatsPanelController>();
    controller->_openings = TotalRow(rows, summary->gameObject(), "Openings", "stats.openings");
    controller->_spent = TotalRow(rows, summary->gameObject(), "Spent", "stats.spent");
    controller->_received = TotalRow(rows, summary->gameObject(), "Received", "stats.received");
    controller->_luck = TotalRow(rows, summary->gameObject(), "Luck", "stats.luck");
    controller->_sinceKnife = TotalRow(rows, summary->gameObject(), "SinceKnife", "stats.since_knife");

    // The chart: per tier the share of drops it had beside the share the exact odds give it.
    engine::Image* chart = theme::MakeCard(body, "Chart");
    // The contents need 20 + 56 + 10 + 48 + 10 + 430 = 574 of the 620.
    column.Add(chart, {kCardWidth, 620});
    GameObject* chartCard = chart->gameObject();
    layout::Column chartColumn(chartCard, {.padding = {.top = 20}, .spacing = 10});
    Text* chartTitle = Caption(chartCard, "Title", "stats.chart_title", theme::kSmallSize, theme::kText,
                               TextAnchor::MiddleCenter);
    chartTitle->bold = true;
    chartColumn.Add(chartTitle, {kCardWidth - 60, 56});
    layout::Row legend = chartColumn.AddRow(48, {.padding = {.left = 170}, .spacing = 14});
    LegendEntry(legend, chartCard, "ObservedLegend", theme::kText, "stats.observed");
    // Uses the colour constant declared with the tile templates, so the swatch follows a change of
    // the odds' bar colour.
    LegendEntry(legend, chartCard, "ExpectedLegend", kOddsBarColor, "stats.expected");
    GameObject* bars = ui::MakeObject(chartCard, "Bars");
    chartColumn.Add(bars, {kCardWidth - 40, kTierBarHeight});
    // At 118 per bar and 2 between them, eight bars take 8 * 118 + 7 * 2 = 958 of the row's 960. A
    // ninth would not fit.
    auto* barRow = bars->AddComponent<engine::HorizontalLayoutGroup>();
    barRow->spacing = 2;
    barRow->childAlignment = TextAnchor::LowerCenter;
    controller->_bars = bars->transform();

    // The containers, the most opened first.
    Text* listTitle = Caption(body, "ContainersTitle", "stats.containers_title", theme::kSmallSize,
                              theme::kText, TextAnchor::MiddleCenter);
    listTitle->bold = true;
    column.Add(listTitle, {kCardWidth, 56});
    // The body is 1920 - 170 - 24 - 30 = 1696 high on a canvas 1920 tall. What the column already
    // holds and one more gap of 24 come off that. It has to be computed after the list title is
    // added and before the list itself.
    const float listHeight = 1920.0f - theme::kTopBarHeight - 24 - 30 - column.extent() - 24;
    ui::ScrollView view = ui::MakeScrollView(body, "List", true);
    column.Add(view.root, {kCardWidth, listHeight});
    auto* list = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    list->childAlignment = TextAnchor::UpperCenter;
    list->padding.top = 6;
    list->padding.bottom = 6;
    controller->_content = view.content;

    Text* empty =
        Caption(body, "Empty", "stats.empty", theme::kBodySize, theme::kTextDim, TextAnchor::MiddleCenter);
    // Centres the 200-high notice on the list, which ends at the body's bottom edge. For a list
    // 500 high the notice starts at 150 and ends at 350, with its middle at 250.
    layout::Pin(empty, {0.5f, 0.0f}, {kCardWidth - 80, 200}, {0, listHeight / 2 - 100});
    controller->_empty = empty->gameObject();

    // MakePanel returns the panel active, so it is hidden here, after the controller's fields are
    // set. Whoever opens the screen must activate it.
    panel->SetActive(false);
    return panel;
}
