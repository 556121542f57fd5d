/*
 * Builds the market screen as bands stacked from the top: the title bar, a toolbar, a strip for
 * filter chips, and a scrolling list that takes the rest. MarketPlaceController is added early so
 * that the sort buttons can refer to it, and it receives the list content, arrows, chip strip and
 * messages once they exist. The sort buttons call that controller directly, while the filter
 * button goes through PanelController. The row and chip builders are registered before anything
 * else is made.
 */
#include "scene/MarketPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/market/CheckFilter.h"
#include "game/market/MarketPlaceController.h"
#include "game/ui/PanelController.h"
#include "scene/MarketRowTemplate.h"
#include "scene/ScreenLayout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// Everything below the toolbar is offset by these two heights, so changing either moves the chips,
// the hint and the list together. The chip strip holds two rows: 6 of top padding, two cells of 68
// and a gap of 12 make 154 of the 156.
constexpr float kToolbarHeight = 120.0f;
constexpr float kChipsHeight = 156.0f;
// A toolbar button with a caption and, for the sorts, a direction arrow.
engine::Button* ToolButton(GameObject* bar, const char* name, glm::vec2 anchor, float x, float width,
                           const char* key, GameObject** arrow) {
    engine::Button* button = ui::MakeButton(bar, name, "", Color::white());
    button->GetComponent<Image>()->sprite = theme::sprites::kButtonDark;
    button->rectTransform()->Place(anchor, {width, 88}, {x, 0});
    Text* text = ui::MakeText(button->gameObject(), "Text", "", 34, TextAnchor::MiddleLeft, theme::kText);
    text->bold = true;
    // With an arrow the right inset grows from 20 to 64, so the caption does not run under the
    // glyph.
    text->rectTransform()->Stretch(28, 0, arrow ? 64 : 20, 0);
    Localize(text, key);
    if (arrow) {
        // Unturned it points down: dearest or rarest first.
        Text* glyph = ui::MakeText(button->gameObject(), "Arrow", "\u25BC", 30, TextAnchor::MiddleCenter,
                                   theme::kAccent);
        glyph->rectTransform()->Place({1, 0.5f}, {44, 44}, {-16, 0});
        *arrow = glyph->gameObject();
    }
    return button;
}

} // namespace

// Hands over the builder functions themselves, so no row or chip is made at this point.
void RegisterMarketTemplates() {
    engine::Resources::RegisterTemplate(MarketPlaceController::kRowTemplate, BuildMarketRow);
    engine::Resources::RegisterTemplate(MarketPlaceController::kChipTemplate, BuildFilterMarketChip);
}

GameObject* BuildMarketPanel(GameObject* canvas) {
    RegisterMarketTemplates();
    GameObject* panel = layout::MakeScreen(
        canvas, "MarketPanel",
        {.titleKey = "market.title", .back = &PanelController::OpenInventoryPanel, .coins = true});
    // Its fields stay unset until the widgets are finished near the end of this function.
    auto* market = panel->AddComponent<MarketPlaceController>();
    engine::Ref<MarketPlaceController> ref(market);

    GameObject* bar = ui::MakeObject(panel, "Toolbar");
    // Anchored to both top corners, so the width follows the panel and sizeDelta adds only the
    // height. The top pivot makes the negative offset the distance below the panel's upper edge.
    bar->rectTransform()->anchorMin = {0, 1};
    bar->rectTransform()->anchorMax = {1, 1};
    bar->rectTransform()->pivot = {0.5f, 1};
    bar->rectTransform()->sizeDelta = {0, kToolbarHeight};
    bar->rectTransform()->anchoredPosition = {0, -theme::kTopBarHeight};
    ToolButton(bar, "FilterButton", {0, 0.5f}, theme::kMargin, 300, "market.filters", nullptr)
        ->onClick.AddListener([] {
            // The instance is looked up at the click, not when the screen is built; without one
            // the click does nothing.
            if (PanelController::instance) PanelController::instance->OpenFilter();
        });
    GameObject* priceArrow = nullptr;
    GameObject* rarityArrow = nullptr;
    ToolButton(bar, "PriceButton", {1, 0.5f}, -theme::kMargin, 260, "market.price", &priceArrow)
        ->onClick.AddListener([ref] {
            if (ref) ref->SortByPrice();
        });
    // The extra 280 is the price button's 260 plus a gap of 20.
    ToolButton(bar, "RarityButton", {1, 0.5f}, -theme::kMargin - 280, 260, "market.rarity", &rarityArrow)
        ->onClick.AddListener([ref] {
            if (ref) ref->SortByRarity();
        });

    // The chips of the filters in force, in rows of four.
    GameObject* chips = ui::MakeObject(panel, "FilterContent");
    chips->rectTransform()->anchorMin = {0, 1};
    chips->rectTransform()->anchorMax = {1, 1};
    chips->rectTransform()->pivot = {0.5f, 1};
    // A negative width delta leaves 24 free at each side. Four cells of 244 with three gaps of 12
    // need 1012 of what remains.
    chips->rectTransform()->sizeDelta = {-2 * 24.0f, kChipsHeight};
    chips->rectTransform()->anchoredPosition = {0, -theme::kTopBarHeight - kToolbarHeight};
    auto* chipGrid = chips->AddComponent<engine::GridLayoutGroup>();
    chipGrid->cellSize = {244, 68};
    chipGrid->spacing = {12, 12};
    chipGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    chipGrid->constraintCount = 4;
    chipGrid->padding.top = 6;

    Text* hint =
        ui::MakeText(panel, "NoFilters", "", theme::kSmallSize, TextAnchor::MiddleCenter, theme::kTextDim);
    // Takes the same band as the chips, which is why the controller is given both objects.
    hint->rectTransform()->Place({0.5f, 1}, {1000, kChipsHeight},
                                 {0, -theme::kTopBarHeight - kToolbarHeight});
    Localize(hint, "market.no_filters");

    // One column of rows, of which only those in view are made.
    ui::ScrollView view = layout::VirtualRows(
        panel, "ScrollRect",
        {.left = 24, .top = theme::kTopBarHeight + kToolbarHeight + kChipsHeight, .right = 24, .bottom = 24},
        {kMarketRowWidth, kMarketRowHeight}, {.spacing = 14, .top = 8, .bottom = 24});

    market->_handler = view.content->gameObject();
    market->_priceArrow = priceArrow;
    market->_rarityArrow = rarityArrow;
    market->_filterContent = chips;
    market->_noFilters = hint->gameObject();
    Text* noMatch = theme::MakeLabel(panel, "NoMatch", "", theme::kBodySize, theme::kTextDim);
    layout::Pin(noMatch, {0.5f, 0.5f}, {900, 240}, {0, 0});
    Localize(noMatch, "market.no_match");
    // Starts hidden; the controller holds the object and can show it over the list's area.
    noMatch->gameObject()->SetActive(false);
    market->_noMatch = noMatch->gameObject();
    panel->AddComponent<CheckFilter>()->_market = market;
    return panel;
}
