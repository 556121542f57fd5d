/*
 * Builds the shop screen and fills its grid from the case and box catalogues. BuildShopPanel makes
 * the screen and a three-column list, then BuildTile adds one button per entry and hands the
 * button's parts to a ShopItem component. A tap goes from the button to ShopItem::Click. The
 * catalogues are read once, during the build, so entries added later get no tile.
 */
#include "scene/ShopPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataBaseHandler.h"
#include "game/ui/PanelController.h"
#include "game/ui/ShopItem.h"
#include "scene/ScreenLayout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// Three tiles and two gaps take 3 * 328 + 2 * 16 = 1016 across. The grid cell below uses the same
// constants, so tile and cell stay equal.
constexpr float kTileWidth = 328.0f;
constexpr float kTileHeight = 440.0f;

void BuildTile(GameObject* content, const std::string& id, ItemType type) {
    engine::Button* button = ui::MakeButton(content, "ShopItem_" + id, "", Color::white());
    button->GetComponent<Image>()->sprite = theme::sprites::kCard;
    button->GetComponent<Image>()->color = theme::kSurface;
    button->rectTransform()->sizeDelta = {kTileWidth, kTileHeight};
    GameObject* tile = button->gameObject();

    // The children take no raycasts, so a tap on the picture or the prices reaches the tile's
    // button.
    Image* picture = ui::MakeImage(tile, "Sprite", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    // The bottom inset of 150 clears the name, which starts at 70 and is 76 high, ending at 146.
    picture->rectTransform()->Stretch(30, 150, 30, 24);
    Text* name = ui::MakeText(tile, "CaseName", "", 30, TextAnchor::MiddleCenter, theme::kText);
    name->bold = true;
    name->rectTransform()->Place({0.5f, 0}, {300, 76}, {0, 70});

    Image* gold = ui::MakeImage(tile, "Gold", Color::white(), theme::sprites::kIconCoins);
    gold->raycastTarget = false;
    gold->rectTransform()->Place({0.5f, 0}, {44, 44}, {-70, 14});
    Text* g = ui::MakeText(gold->gameObject(), "G", "G", 30, TextAnchor::MiddleCenter, theme::kAccent);
    g->bold = true;
    g->rectTransform()->Stretch();
    Text* price = ui::MakeText(tile, "PriceText", "", 36, TextAnchor::MiddleLeft, theme::kAccent);
    price->bold = true;
    price->rectTransform()->Place({0.5f, 0}, {180, 60}, {40, 6});

    // Shares the bottom strip with the gold price, so it starts hidden and ShopItem holds both
    // objects.
    Image* ads = ui::MakeImage(tile, "Ads", theme::kBlue, theme::sprites::kButtonSecondary);
    ads->raycastTarget = false;
    ads->rectTransform()->Place({0.5f, 0}, {220, 60}, {0, 8});
    Text* adsText = ui::MakeText(ads->gameObject(), "Text", "", 30, TextAnchor::MiddleCenter, theme::kText);
    adsText->bold = true;
    adsText->rectTransform()->Stretch();
    Localize(adsText, "shop.free");
    // Must follow the bold and Stretch settings, because the loading label copies the caption's
    // look and place at this moment.
    theme::WaitForRewardedAd(button, adsText);
    ads->gameObject()->SetActive(false);

    auto* item = tile->AddComponent<ShopItem>();
    item->_caseId = id;
    item->_itemType = type;
    item->_caseName = name;
    item->_priceText = price;
    item->_sprite = picture;
    item->_goldObject = gold->gameObject();
    item->_adsObject = ads->gameObject();
    engine::Ref<ShopItem> ref(item);
    // The listener holds a Ref and tests it, so a tap after the item is gone does nothing.
    button->onClick.AddListener([ref] {
        if (ref) ref->Click();
    });
}

} // namespace

GameObject* BuildShopPanel(GameObject* canvas) {
    GameObject* panel = layout::MakeScreen(
        canvas, "ShopPanel",
        {.titleKey = "shop.title", .back = &PanelController::OpenInventoryPanel, .coins = true});
    ui::ScrollView view = layout::ScrollList(
        panel, "Shop", {.left = 24, .top = theme::kTopBarHeight + 24, .right = 24, .bottom = 24},
        {.spacing = 16, .top = 12, .bottom = 24, .columns = 3, .cell = {kTileWidth, kTileHeight}});
    GameObject* content = view.content->gameObject();
    for (const Case& c : DataBaseHandler::CaseDatabase().cases)
        BuildTile(content, c.caseId, ItemType::Case);
    for (const Box& b : DataBaseHandler::BoxDatabase().boxes)
        BuildTile(content, b.boxId, ItemType::Box);
    return panel;
}
