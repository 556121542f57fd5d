#include "scene/InventoryPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/customization/UIPositionAdjuster.h"
#include "game/inventory/InventoryGrid.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemParts.h"
#include "game/inventory/SellAllButton.h"
#include "game/ui/MoneyText.h"
#include "game/ui/PanelController.h"
#include "scene/SellPanel.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// The parts of the tile. Every tile carries these paths, so they are short enough to need no allocation.
constexpr const char* kStatTrackPart = "Tile/StatTrack";
constexpr const char* kFragmentPart = "Tile/Fragment";
constexpr const char* kCustomPart = "Tile/Custom";
constexpr const char* kMenuPart = "Tile/Menu";
constexpr int kStickerSlots = 4;
constexpr int kCharmSlots = 1;
constexpr float kNameHeight = 92.0f;

const Color kStatTrack = Color::FromHex(0xcf6a32ff);
const Color kFragmentGlow{0.96f, 0.65f, 0.14f, 0.28f};
const Color kCoinsPill = Color::FromHex(0x10141fff);

Image* Stretched(GameObject* parent, const char* name, Color color, float l = 0, float b = 0, float r = 0,
                 float t = 0, engine::Sprite sprite = {}) {
    Image* image = ui::MakeImage(parent, name, color, std::move(sprite));
    image->rectTransform()->Stretch(l, b, r, t);
    image->raycastTarget = false;
    return image;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, TextAnchor alignment,
            Color color = theme::kText) {
    return ui::MakeText(parent, name, text, size, alignment, color);
}

// A small coloured pill with a bold caption, in a corner of its parent.
// The texts of the tile template are taken in the language of the moment: tiles live only until the grid
// is rebuilt, and a language change rebuilds it.
Image* Pill(GameObject* parent, const char* name, const std::string& caption, Color fill, Color textColor,
            glm::vec2 corner, glm::vec2 size, glm::vec2 offset) {
    Image* pill = ui::MakeImage(parent, name, fill);
    pill->raycastTarget = false;
    pill->rectTransform()->Place(corner, size, offset);
    Text* text = Label(pill->gameObject(), "Text", caption, 22, TextAnchor::MiddleCenter, textColor);
    text->bold = true;
    text->rectTransform()->Stretch();
    return pill;
}

std::unique_ptr<GameObject> BuildTile() {
    auto root = GameObject::Create("inventoryItem", true);
    // Built switched off: the grid switches on the rows in view.
    root->SetActive(false);
    root->rectTransform()->sizeDelta = {InventoryLayout::kCellWidth, InventoryLayout::kCellHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;

    Image* grad = Stretched(root.get(), "GradImage", Color::white(), 6, kNameHeight, 6, 6);
    grad->gameObject()->SetActive(false);
    Image* picture = Stretched(root.get(), "SpriteImage", Color::white(), 26, kNameHeight + 14, 26, 30);
    picture->preserveAspect = true;
    Text* name = Label(root.get(), "NameText", "", 27, TextAnchor::MiddleCenter);
    name->rectTransform()->anchorMin = {0, 0};
    name->rectTransform()->anchorMax = {1, 0};
    name->rectTransform()->pivot = {0.5f, 0};
    name->rectTransform()->sizeDelta = {-20, kNameHeight};
    name->rectTransform()->anchoredPosition = {0, 0};
    Image* marker = Pill(root.get(), "NewItem", Tr("inventory.new"), theme::kAccent, theme::kTextOnAccent,
                         {1, 1}, {96, 36}, {-10, -10});

    auto* item = root->AddComponent<Item>();
    item->_giftSprite = theme::sprites::kIconGift;
    item->_spriteImage = picture;
    item->_gradImage = grad;
    item->_nameText = name;
    item->_oneItem = theme::sprites::kButtonPrimary;
    item->_newItem = marker->gameObject();
    item->_statTrackTemplate = engine::PrefabAt(kStatTrackPart);
    item->_fragmentTemplate = engine::PrefabAt(kFragmentPart);
    item->_customTemplate = engine::PrefabAt(kCustomPart);
    item->_menuTemplate = engine::PrefabAt(kMenuPart);
    return root;
}

std::unique_ptr<GameObject> BuildStatTrackPart() {
    auto root = GameObject::Create("StatTrack", true);
    root->rectTransform()->Place({0, 1}, {110, 36}, {10, -10});
    Image* badge = root->AddComponent<Image>();
    badge->color = kStatTrack;
    badge->raycastTarget = false;
    Text* text = Label(root.get(), "Text", "ST\u2122", 22, TextAnchor::MiddleCenter);
    text->bold = true;
    text->rectTransform()->Stretch();
    return root;
}

std::unique_ptr<GameObject> BuildFragmentPart() {
    auto root = GameObject::Create("Fragment", true);
    root->rectTransform()->Stretch();
    Image* glow = Stretched(root.get(), "FragmentImage", kFragmentGlow, 0, 0, 0, 0, theme::sprites::kCard);
    glow->gameObject()->SetActive(false);
    Text* count = Label(root.get(), "CountText", "", 30, TextAnchor::MiddleLeft, theme::kTextDim);
    count->bold = true;
    count->rectTransform()->Place({0, 1}, {160, 44}, {14, -10});
    count->gameObject()->SetActive(false);
    auto* counter = root->AddComponent<ItemFragmentCounter>();
    counter->fragmentImage = glow;
    counter->countText = count;
    return root;
}

std::unique_ptr<GameObject> BuildCustomPart() {
    auto root = GameObject::Create("Custom", true);
    root->rectTransform()->Stretch(10, kNameHeight + 4, 10, 0);
    auto* slots = root->AddComponent<ItemCustomSlots>();
    for (int i = 0; i < kStickerSlots; ++i) {
        Image* slot = ui::MakeImage(root.get(), "Sticker", Color::white());
        slot->raycastTarget = false;
        slot->preserveAspect = true;
        slot->rectTransform()->Place({0, 0}, {50, 50}, {4 + i * 54.0f, 0});
        slot->gameObject()->SetActive(false);
        slots->stickers.emplace_back(slot);
    }
    for (int i = 0; i < kCharmSlots; ++i) {
        Image* slot = ui::MakeImage(root.get(), "Charm", Color::white());
        slot->raycastTarget = false;
        slot->preserveAspect = true;
        slot->rectTransform()->Place({1, 0}, {56, 56}, {-4 - i * 60.0f, 0});
        slot->gameObject()->SetActive(false);
        slots->charms.emplace_back(slot);
    }
    return root;
}

engine::Button* MenuButton(GameObject* menu, const char* name, const std::string& caption, Color fill,
                           const engine::Sprite& sprite, Color textColor,
                           engine::Ref<Text>* captionOut = nullptr) {
    engine::Button* button = ui::MakeButton(menu, name, "", fill);
    auto* image = button->GetComponent<Image>();
    image->sprite = sprite;
    if (sprite) image->color = Color::white();
    button->rectTransform()->sizeDelta = {InventoryLayout::kMenuButtonWidth,
                                          InventoryLayout::kMenuButtonHeight};
    Text* text = Label(button->gameObject(), "Text", caption, 28, TextAnchor::MiddleCenter, textColor);
    text->bold = true;
    text->rectTransform()->Stretch(8, 2, 8, 2);
    if (captionOut) *captionOut = text;
    button->gameObject()->SetActive(false);
    return button;
}

std::unique_ptr<GameObject> BuildMenuPart() {
    auto root = GameObject::Create("MenuPanel", true);
    root->rectTransform()->Stretch(0, 8, 0, 8);
    auto* layout = root->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = TextAnchor::LowerCenter;
    layout->reverseArrangement = true;
    auto* adjuster = root->AddComponent<Inventory::UIPositionAdjuster>();
    adjuster->_rectTransform = root->rectTransform();
    adjuster->_layoutGroup = layout;

    using namespace theme;
    auto* menu = root->AddComponent<ItemMenu>();
    GameObject* m = root.get();
    menu->inspectOpenButton = MenuButton(m, "InspectOpenButton", "", kSurfaceRaised, sprites::kButtonDark,
                                         kText, &menu->inspectOpenText);
    menu->sellButton = MenuButton(m, "SellButton", "", kSuccess, {}, kTextOnAccent, &menu->sellText);
    menu->findInTheMarket = MenuButton(m, "FindInTheMarket", Tr("inventory.menu_market"), kBlue,
                                       sprites::kButtonSecondary, kText);
    menu->craftingButton = MenuButton(m, "CraftingButton", Tr("inventory.menu_craft"), kSurfaceRaised,
                                      sprites::kButtonDark, kText);
    menu->useButton =
        MenuButton(m, "UseButton", Tr("inventory.menu_apply"), kBlue, sprites::kButtonSecondary, kText);
    menu->removeCustom = MenuButton(m, "RemoveCustom", "", kDanger, {}, kText, &menu->removeCustomText);
    menu->createWeaponButton = MenuButton(m, "CreateWeaponButton", Tr("inventory.menu_create"), kAccent,
                                          sprites::kButtonPrimary, kTextOnAccent);
    menu->upperRarityButton = MenuButton(m, "UpperRarityButton", Tr("inventory.menu_exchange"), kBlue,
                                         sprites::kButtonSecondary, kText);
    return root;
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
    balance->rectTransform()->Stretch(80, 0, 24, 0);
    balance->gameObject()->AddComponent<MoneyText>()->_moneyText = balance;
}

engine::Button* SortButton(GameObject* bar, const char* name, const char* textName, const char* arrowName,
                           float x, const char* captionKey, Text** caption, GameObject** arrow) {
    engine::Button* button = ui::MakeButton(bar, name, "", theme::kSurfaceRaised);
    button->GetComponent<Image>()->sprite = theme::sprites::kButtonDark;
    button->GetComponent<Image>()->color = Color::white();
    button->rectTransform()->Place({1, 0.5f}, {250, 84}, {x, 0});
    Text* text = Label(button->gameObject(), textName, "", 32, TextAnchor::MiddleLeft);
    text->bold = true;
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
    rt->sizeDelta = {0, 110};
    rt->anchoredPosition = {0, -theme::kTopBarHeight};

    Text* count = Label(bar, "CountOfItems", "", 36, TextAnchor::MiddleLeft);
    count->rectTransform()->Stretch(theme::kMargin, 0, 560, 0);
    handler->_countOfItems = count;

    Text* text = nullptr;
    GameObject* arrow = nullptr;
    engine::Button* price = SortButton(bar, "PriceButton", "PriceText", "PriceArrow", -theme::kMargin,
                                       "inventory.sort_price", &text, &arrow);
    handler->_priceText = text;
    handler->_priceArrow = arrow;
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

void BuildGrid(GameObject* panel, InventoryHandler* handler) {
    ui::ScrollView view = ui::MakeScrollView(panel, "ScrollRect", true);
    view.root->rectTransform()->Stretch(24, 330, 24, theme::kTopBarHeight + 110);
    view.scrollRect->decelerationRate = 0.1f;
    auto* grid = view.content->gameObject()->AddComponent<InventoryGrid>();
    grid->cellSize = {InventoryLayout::kCellWidth, InventoryLayout::kCellHeight};
    grid->spacing = {InventoryLayout::kSpacing, InventoryLayout::kSpacing};
    grid->columns = InventoryLayout::kColumns;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 12;
    grid->padding.bottom = 24;
    grid->viewport = view.viewport;
    handler->_content = view.content;
    handler->scrollRect = view.scrollRect;
}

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
    constexpr float kWidth = 1080.0f / 6;
    float x = kWidth / 2;
    for (const Entry& e : entries) {
        engine::Button* button = ui::MakeButton(bar->gameObject(), e.name, "", Color{1, 1, 1, 0});
        button->rectTransform()->Place({0, 0.5f}, {kWidth - 12, 136}, {x - (kWidth - 12) / 2, 0});
        // The symbol above its word, both tinted with the tab when it is pressed or hovered.
        Image* icon = ui::MakeImage(button->gameObject(), "Icon", Color::white(), e.icon);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        icon->rectTransform()->Place({0.5f, 1}, {68, 68}, {0, -12});
        button->targetGraphic = icon;
        Text* label = Label(button->gameObject(), "Text", "", 28, TextAnchor::MiddleCenter);
        label->bold = true;
        label->rectTransform()->Place({0.5f, 0}, {kWidth - 16, 44}, {0, 10});
        Localize(label, e.captionKey);
        auto open = e.open;
        button->onClick.AddListener([open] {
            if (PanelController::instance) (PanelController::instance->*open)();
        });
        x += kWidth;
    }
}

void BuildSellAllButton(GameObject* panel, GameObject* sellAllPanel) {
    engine::Button* button = theme::MakeDarkButton(panel, "SellAllButton", "");
    button->rectTransform()->Place({0.5f, 0}, {1000, 140}, {0, 176});
    auto* sellAll = button->gameObject()->AddComponent<SellAll::SellAllButton>();
    sellAll->button = button;
    sellAll->text = button->gameObject()->Find("Text")->GetComponent<Text>();
    sellAll->sellAllItemPanel = sellAllPanel;
}

} // namespace

void RegisterInventoryTemplates() {
    engine::Resources::RegisterTemplate(InventoryHandler::kItemTemplate, BuildTile);
    engine::Resources::RegisterTemplate(kStatTrackPart, BuildStatTrackPart);
    engine::Resources::RegisterTemplate(kFragmentPart, BuildFragmentPart);
    engine::Resources::RegisterTemplate(kCustomPart, BuildCustomPart);
    engine::Resources::RegisterTemplate(kMenuPart, BuildMenuPart);
}

GameObject* BuildInventoryPanel(GameObject* canvas) {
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

    auto* handler = panel->AddComponent<InventoryHandler>();
    BuildToolbar(panel, handler);
    BuildGrid(panel, handler);
    BuildNavigation(panel);
    BuildInventorySellPanel(panel, handler);
    GameObject* sellAllPanel = BuildInventorySellAllPanel(panel);
    BuildSellAllButton(panel, sellAllPanel);
    // Overlays last, so they draw over the grid and the button.
    if (GameObject* sellPanel = panel->Find("SellPanel")) sellPanel->SetAsLastSibling();
    sellAllPanel->SetAsLastSibling();
    return panel;
}
