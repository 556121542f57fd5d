/*
 * Builds the inventory screen: a top bar with settings and coins, a toolbar with the item count
 * and two sort buttons, a tab column beside the item grid, a sell-all button and a navigation bar.
 * One InventoryHandler on the panel ties the parts together: the builders receive it and store
 * their widgets in its fields, and the sort buttons call back into it. Settings and navigation
 * clicks go to PanelController::instance instead. The order of the build steps matters, both for
 * these pointers and for what draws on top.
 */
#include "scene/InventoryPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/SellAllButton.h"
#include "game/ui/MoneyText.h"
#include "game/ui/PanelController.h"
#include "scene/InventoryTileTemplate.h"
#include "scene/Layout.h"
#include "scene/ProfilePanel.h"
#include "scene/SellPanel.h"
#include "scene/Theme.h"

#include <iterator>

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

const Color kCoinsPill = Color::FromHex(0x10141fff);

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, TextAnchor alignment,
            Color color = theme::kText) {
    return ui::MakeText(parent, name, text, size, alignment, color);
}

// The coin balance at the right of a top bar: the letter G and the balance.
void BuildCoins(GameObject* bar) {
    Image* pill = ui::MakeImage(bar, "Coins", kCoinsPill, theme::sprites::kCard);
    pill->raycastTarget = false;
    pill->rectTransform()->Place({1, 0.5f}, {300, 92}, {-theme::kMargin, 0});
    Text* g = Label(pill->gameObject(), "G", "G", 46, TextAnchor::MiddleCenter, theme::kAccent);
    g->bold = true;
    g->rectTransform()->Place({0, 0.5f}, {70, 80}, {10, 0});
    Text* balance = Label(pill->gameObject(), "MoneyText", "", 40, TextAnchor::MiddleRight);
    balance->bold = true;
    // The left inset of 80 is where the G's box ends (10 + 70), so the balance has 300 - 80 - 24 =
    // 196 of the pill's width.
    balance->rectTransform()->Stretch(80, 0, 24, 0);
    balance->gameObject()->AddComponent<MoneyText>()->_moneyText = balance;
}

// Makes one sort button and hands back its caption and arrow through the last two parameters. Both
// are written without a test, so neither pointer may be null.
engine::Button* SortButton(GameObject* bar, const char* name, const char* textName, const char* arrowName,
                           float x, const char* captionKey, Text** caption, GameObject** arrow) {
    engine::Button* button = ui::MakeButton(bar, name, "", theme::kSurfaceRaised);
    button->GetComponent<Image>()->sprite = theme::sprites::kButtonDark;
    // White replaces the colour given to MakeButton, so the dark button sprite shows in its own
    // colours.
    button->GetComponent<Image>()->color = Color::white();
    button->rectTransform()->Place({1, 0.5f}, {250, 84}, {x, 0});
    Text* text = Label(button->gameObject(), textName, "", 32, TextAnchor::MiddleLeft);
    text->bold = true;
    // The right inset of 60 leaves room for the arrow, which takes 44 + 14 = 58 from that edge.
    text->rectTransform()->Stretch(26, 0, 60, 0);
    Localize(text, captionKey);
    Text* glyph = Label(button->gameObject(), arrowName, "\u25B2", 30, TextAnchor::MiddleCenter);
    glyph->rectTransform()->Place({1, 0.5f}, {44, 44}, {-14, 0});
    *caption = text;
    *arrow = glyph->gameObject();
    return button;
}

void BuildToolbar(GameObject* panel, InventoryHandler* handler) {
    GameObject* bar = ui::MakeObject(panel, "Toolbar");
    engine::RectTransform* rt = bar->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // The anchors span the panel's width, so a width of 0 here means exactly as wide as the panel,
    // with a height of 110.
    rt->sizeDelta = {0, 110};
    rt->anchoredPosition = {0, -theme::kTopBarHeight};

    Text* count = Label(bar, "CountOfItems", "", 36, TextAnchor::MiddleLeft);
    // The two sort buttons reach 266 + 250 = 516 plus the margin in from the right edge; the inset
    // of 560 has to grow if they do.
    count->rectTransform()->Stretch(theme::kMargin, 0, 560, 0);
    handler->_countOfItems = count;

    // Both SortButton calls write to these two variables, so the price button's results must be
    // stored in the handler before the rarity button is made.
    Text* text = nullptr;
    GameObject* arrow = nullptr;
    engine::Button* price = SortButton(bar, "PriceButton", "PriceText", "PriceArrow", -theme::kMargin,
                                       "inventory.sort_price", &text, &arrow);
    handler->_priceText = text;
    handler->_priceArrow = arrow;
    // The step of 266 is the price button's width of 250 and a gap of 16.
    engine::Button* rarity = SortButton(bar, "RarityButton", "RarityText", "RarityArrow",
                                        -theme::kMargin - 266, "inventory.sort_rarity", &text, &arrow);
    handler->_rarityText = text;
    handler->_rarityArrow = arrow;
    engine::Ref<InventoryHandler> ref(handler);
    price->onClick.AddListener([ref] {
        if (ref) ref->SortByPrice();
    });
    rarity->onClick.AddListener([ref] {
        if (ref) ref->SortByRarity();
    });
}

// The grid and the tab column stand between the toolbar and the sell-all button.
constexpr float kGridTop = theme::kTopBarHeight + 110;
// Counted from the foot of the screen: the sell-all button starts at 176 and is 140 high, so it
// ends at 316, and 14 more are left free. Moving or resizing that button means changing this too.
constexpr float kGridBottom = 330;

void BuildGrid(GameObject* panel, InventoryHandler* handler) {
    ui::ScrollView view = ui::MakeScrollView(panel, "ScrollRect", true);
    // The insets run left, bottom, right, top. The left one steps past the tab column, with the
    // same gap of 12 as at the right edge.
    view.root->rectTransform()->Stretch(LeftTabsPlace::kWidth + 12, kGridBottom, 12, kGridTop);
    view.scrollRect->decelerationRate = 0.1f;
    auto* grid = view.content->gameObject()->AddComponent<InventoryGrid>();
    grid->cellSize = {InventoryLayout::kCellWidth, InventoryLayout::kCellHeight};
    grid->spacing = {InventoryLayout::kSpacing, InventoryLayout::kSpacing};
    grid->columns = InventoryLayout::kColumns;
    grid->growColumns = true;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 12;
    grid->padding.bottom = 24;
    grid->viewport = view.viewport;
    handler->_content = view.content;
    handler->scrollRect = view.scrollRect;
    // An empty grid says how to fill it.
    engine::Text* empty = theme::MakeLabel(panel, "Empty", "", theme::kBodySize, theme::kTextDim);
    // The grid's area begins to the right of the tab column, so its middle lies half a column's
    // width to the right of the panel's middle.
    layout::Pin(empty, {0.5f, 0.5f}, {840, 240}, {LeftTabsPlace::kWidth / 2, 120});
    Localize(empty, "inventory.empty");
    empty->gameObject()->SetActive(false);
    handler->_empty = empty->gameObject();
}

// Makes the bar at the foot of the screen from a table with one entry per tab. The number of tabs
// and their widths follow from the table, so adding a tab takes one more entry, though each one
// then gets narrower.
void BuildNavigation(GameObject* panel) {
    Image* bar = ui::MakeImage(panel, "NavBar", theme::kSurface, theme::sprites::kTopBar);
    engine::RectTransform* rt = bar->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 160};
    rt->anchoredPosition = {0, 0};
    struct Entry {
        const char* name;
        const char* captionKey;
        const engine::Sprite& icon;
        // A pointer to a member function lets one listener body serve all the tabs.
        void (PanelController::*open)();
    };
    const Entry entries[] = {
        {"ShopButton", "nav.shop", theme::sprites::kTabShop, &PanelController::OpenShop},
        {"MarketButton", "nav.market", theme::sprites::kTabMarket, &PanelController::OpenMarket},
        {"BattlePassButton", "nav.pass", theme::sprites::kTabPass, &PanelController::OpenBattlePassPanel},
        {"ProfileButton", "nav.profile", theme::sprites::kTabProfile, &PanelController::OpenProfilePanel},
        {"PromocodeButton", "nav.codes", theme::sprites::kTabCodes, &PanelController::OpenPromocode},
        {"PresentAdsButton", "nav.gift", theme::sprites::kTabAd, &PanelController::OpenPresentADSPanel},
    };
    constexpr int kTabs = static_cast<int>(std::size(entries));
    // With six entries this is 1080 / 6 = 180, so each button is 168 wide and neighbours stand 12
    // apart at that screen width.
    constexpr float kWidth = 1080.0f / kTabs;
    int tab = 0;
    for (const Entry& e : entries) {
        // The button's own image is fully transparent; the icon and label added below are what
        // shows.
        engine::Button* button = ui::MakeButton(bar->gameObject(), e.name, "", Color{1, 1, 1, 0});
        // Each tab centred in its share of the bar, so a wider screen spreads them over its width.
        float share = (static_cast<float>(tab++) + 0.5f) / kTabs;
        engine::RectTransform* tabRect = button->rectTransform();
        tabRect->Place({share, 0.5f}, {kWidth - 12, 136});
        // Set after Place so that the button is centred on its share. The first tab's share is 0.5
        // / 6, which is 90 on a 1080 wide bar, so the button covers 6 to 174.
        tabRect->pivot = {0.5f, 0.5f};
        // The symbol above its word, both tinted with the tab when it is pressed or hovered.
        Image* icon = ui::MakeImage(button->gameObject(), "Icon", Color::white(), e.icon);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        // Within the tab's height of 136 the icon covers 12 to 80 from the top and the label 82 to
        // 126.
        icon->rectTransform()->Place({0.5f, 1}, {68, 68}, {0, -12});
        // A tint on the transparent background would not be seen, so the icon shows the button's
        // state.
        button->targetGraphic = icon;
        Text* label = Label(button->gameObject(), "Text", "", 28, TextAnchor::MiddleCenter);
        label->bold = true;
        label->rectTransform()->Place({0.5f, 0}, {kWidth - 16, 44}, {0, 10});
        Localize(label, e.captionKey);
        // Copied out because the listener outlives the entries table; capturing the entry by
        // reference would leave it dangling. The hub is looked up at the click, so it need not
        // exist while the screen is built.
        auto open = e.open;
        button->onClick.AddListener([open] {
            if (PanelController::instance) (PanelController::instance->*open)();
        });
    }
}

void BuildSellAllButton(GameObject* panel, GameObject* sellAllPanel) {
    engine::Button* button = theme::MakeDarkButton(panel, "SellAllButton", "");
    // Starts 16 above the navigation bar, which is 160 high.
    button->rectTransform()->Place({0.5f, 0}, {1000, 140}, {0, 176});
    auto* sellAll = button->gameObject()->AddComponent<SellAll::SellAllButton>();
    sellAll->button = button;
    sellAll->text = button->gameObject()->Find("Text")->GetComponent<Text>();
    sellAll->sellAllItemPanel = sellAllPanel;
}

} // namespace

GameObject* BuildInventoryPanel(GameObject* canvas) {
    // Comes before the rest of the build, so the templates are in place before any part of the
    // panel exists.
    RegisterInventoryTemplates();
    GameObject* panel = theme::MakePanel(canvas, "InventoryPanel");
    Localize(theme::PanelTitle(panel), "inventory.title");
    // Between the settings button with the gift badge and the coins.
    theme::KeepTitleBetween(panel, theme::kMargin + theme::kIconButtonSize + 16 + 200 + 8,
                            theme::kCoinBoxReach);
    GameObject* bar = panel->Find("TopBar");
    engine::Button* settings = theme::MakeIconButton(bar, "SettingsButton", theme::sprites::kIconSettings);
    settings->rectTransform()->Place({0, 0.5f}, {theme::kIconButtonSize, theme::kIconButtonSize},
                                     {theme::kMargin, 0});
    settings->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenSettingsPanel();
    });
    BuildCoins(bar);

    // Must exist before the toolbar, the grid and the sell panel are built, since each of them is
    // given this pointer.
    auto* handler = panel->AddComponent<InventoryHandler>();
    BuildToolbar(panel, handler);
    // Takes the same top and bottom limits as the grid, so the column and the grid line up.
    BuildLeftTabs(panel, Common::LeftButtonType::Inventory, {.top = kGridTop, .bottom = kGridBottom});
    BuildGrid(panel, handler);
    BuildNavigation(panel);
    BuildInventorySellPanel(panel, handler);
    // Built before the sell-all button, which keeps a pointer to this panel.
    GameObject* sellAllPanel = BuildInventorySellAllPanel(panel);
    BuildSellAllButton(panel, sellAllPanel);
    // Overlays last, so they draw over the grid and the button.
    if (GameObject* sellPanel = panel->Find("SellPanel")) sellPanel->SetAsLastSibling();
    // Moved after the sell panel, so this one ends up as the topmost child.
    sellAllPanel->SetAsLastSibling();
    return panel;
}
