#include "scene/MarketItemPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/DataBaseHandler.h"
#include "game/market/MarketItemController.h"
#include "game/ui/AvatarController.h"
#include "game/ui/Locale.h"
#include "game/ui/MoneyText.h"
#include "game/ui/PanelController.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

constexpr int kSellers = 4;
constexpr float kSellerHeight = 150.0f;
const Color kStatTrack = Color::FromHex(0xcf6a32ff);
const Color kCoinsPill = Color::FromHex(0x10141fff);

Text* Label(GameObject* parent, const char* name, int size, TextAnchor alignment = TextAnchor::MiddleCenter,
            Color color = theme::kText, bool bold = false) {
    Text* text = ui::MakeText(parent, name, "", size, alignment, color);
    text->bold = bold;
    return text;
}

Image* Picture(GameObject* parent, const char* name, bool preserve = true) {
    Image* image = ui::MakeImage(parent, name, Color::white());
    image->raycastTarget = false;
    image->preserveAspect = preserve;
    return image;
}

engine::Button* Localized(engine::Button* button, const char* key) {
    Localize(button, key);
    return button;
}

void Hide(const engine::Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// The picture on its tier's glow, as both confirmations show it.
void PreviewPlate(GameObject* window, float y, Image** rarity, Image** picture) {
    *rarity = Picture(window, "RarityImage", false);
    (*rarity)->rectTransform()->Place({0.5f, 1}, {460, 340}, {0, y});
    *picture = Picture(window, "Image");
    (*picture)->rectTransform()->Place({0.5f, 1}, {400, 300}, {0, y - 20});
}

// A confirmation card: picture, name, a price line and a confirm and a cancel button.
GameObject* Confirmation(GameObject* panel, const char* name, const char* title, float height) {
    GameObject* overlay = theme::MakeOverlay(panel, name, 900, height);
    GameObject* window = overlay->Find("Window");
    Text* heading = Label(window, "Title", theme::kHeadingSize, TextAnchor::MiddleCenter, theme::kText, true);
    heading->rectTransform()->Place({0.5f, 1}, {800, 100}, {0, -36});
    Localize(heading, title);
    engine::Button* cancel =
        Localized(theme::MakeDarkButton(window, "CloseButton", "Cancel"), "market_item.cancel");
    cancel->rectTransform()->Place({0.5f, 0}, {700, 120}, {0, 46});
    engine::Ref<GameObject> ref(overlay);
    cancel->onClick.AddListener([ref] { Hide(ref); });
    overlay->SetActive(false);
    return overlay;
}

// "caption ........ G value" on a confirmation card.
Text* PriceLine(GameObject* window, const char* name, float y, const char* key, int size) {
    Text* caption = Label(window, (std::string(name) + "Caption").c_str(), theme::kBodySize,
                          TextAnchor::MiddleLeft, theme::kTextDim);
    caption->rectTransform()->Place({0.5f, 1}, {420, 70}, {-190, y});
    Localize(caption, key);
    Text* value = Label(window, name, size, TextAnchor::MiddleRight, theme::kAccent, true);
    value->rectTransform()->Place({0.5f, 1}, {300, 70}, {180, y});
    Text* g =
        Label(window, (std::string(name) + "G").c_str(), size, TextAnchor::MiddleLeft, theme::kAccent, true);
    g->text = "G";
    g->rectTransform()->Place({0.5f, 1}, {70, 70}, {375, y});
    return value;
}

void BuildBuyPanel(GameObject* panel, MarketItemController* c) {
    const char* title = "market_item.buy_title";
    GameObject* overlay = Confirmation(panel, "BuyPanel", title, 1100);
    GameObject* window = overlay->Find("Window");
    Image *rarity, *picture;
    PreviewPlate(window, -150, &rarity, &picture);
    Text* name = Label(window, "WeaponNameText", 42, TextAnchor::MiddleCenter, theme::kText, true);
    name->rectTransform()->Place({0.5f, 1}, {820, 70}, {0, -510});
    Text* price = PriceLine(window, "PriceText", -600, "market_item.price", 56);
    Text* short_ =
        Label(window, "NotEnoughMoney", theme::kBodySize, TextAnchor::MiddleCenter, theme::kDanger, true);
    short_->rectTransform()->Place({0.5f, 1}, {820, 60}, {0, -690});
    Localize(short_, "market_item.not_enough_coins");
    engine::Button* buy = Localized(theme::MakePrimaryButton(window, "Buy", "Buy"), "market_item.buy");
    buy->rectTransform()->Place({0.5f, 0}, {700, 140}, {0, 190});
    c->_buyPanel = overlay;
    c->_prevBuyImage = picture;
    c->_prevBuyRarityImage = rarity;
    c->_prevBuyWeaponNameText = name;
    c->_prevBuyPriceText = price;
    c->_prevNotEnoughMoney = short_->gameObject();
    c->_buy = buy;
}

void BuildSellPanel(GameObject* panel, MarketItemController* c) {
    const char* title = "market_item.sell_title";
    GameObject* overlay = Confirmation(panel, "SellPanel", title, 1180);
    GameObject* window = overlay->Find("Window");
    Image *rarity, *picture;
    PreviewPlate(window, -150, &rarity, &picture);
    Text* name = Label(window, "WeaponNameText", 42, TextAnchor::MiddleCenter, theme::kText, true);
    name->rectTransform()->Place({0.5f, 1}, {820, 70}, {0, -510});
    Text* market = PriceLine(window, "PriceWithoutComissionText", -600, "market_item.market_price", 44);
    Text* paid = PriceLine(window, "PriceText", -690, "market_item.you_receive", 56);
    Text* note = Label(window, "Note", theme::kSmallSize, TextAnchor::MiddleCenter, theme::kTextDim);
    note->rectTransform()->Place({0.5f, 1}, {820, 80}, {0, -780});
    Localize(note, "market_item.sell_note");
    engine::Button* sell = Localized(theme::MakePrimaryButton(window, "Sell", "Sell"), "market_item.sell");
    sell->rectTransform()->Place({0.5f, 0}, {700, 140}, {0, 190});
    c->_sellPanel = overlay;
    c->_prevSellImage = picture;
    c->_prevSellRarityImage = rarity;
    c->_prevSellWeaponNameText = name;
    c->_prevSellPriceText = paid;
    c->_prevSellPriceWithoutComissionText = market;
    c->_sell = sell;
}

void BuildAdPanel(GameObject* panel, MarketItemController* c) {
    GameObject* overlay = theme::MakeOverlay(panel, "AdPanel", 860, 820);
    GameObject* window = overlay->Find("Window");
    Image* coins = Picture(window, "Icon");
    coins->sprite = theme::sprites::kIconCoins;
    coins->rectTransform()->Place({0.5f, 1}, {150, 150}, {0, -40});
    Text* title = Label(window, "Title", theme::kHeadingSize, TextAnchor::MiddleCenter, theme::kAccent, true);
    title->rectTransform()->Place({0.5f, 1}, {780, 90}, {0, -200});
    Localize(title, "market_item.not_enough_coins");
    Text* body = Label(window, "Message", theme::kBodySize, TextAnchor::MiddleCenter, theme::kTextDim);
    body->rectTransform()->Place({0.5f, 1}, {760, 150}, {0, -310});
    Localize(body, "market_item.ad_message");
    engine::Ref<MarketItemController> ref(c);
    engine::Button* watch =
        Localized(theme::MakePrimaryButton(window, "CoinsButton", "\u25B6  +2000 G"), "market_item.watch_ad");
    watch->rectTransform()->Place({0.5f, 0}, {700, 140}, {0, 190});
    watch->onClick.AddListener([ref] {
        if (ref) ref->WatchAdForCoins();
    });
    engine::Button* close =
        Localized(theme::MakeDarkButton(window, "CloseButton", "Close"), "market_item.close");
    close->rectTransform()->Place({0.5f, 0}, {700, 120}, {0, 46});
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] { Hide(overlayRef); });
    overlay->SetActive(false);
    c->_adPanel = overlay;
}

void BuildSellers(GameObject* panel, MarketItemController* c) {
    Text* heading =
        Label(panel, "SellersTitle", theme::kBodySize, TextAnchor::MiddleLeft, theme::kTextDim, true);
    heading->rectTransform()->Place({0, 0}, {600, 60},
                                    {theme::kMargin, 24 + kSellers * (kSellerHeight + 12) + 4});
    Localize(heading, "market_item.sellers");
    GameObject* list = ui::MakeObject(panel, "Auctions");
    list->rectTransform()->Place({0.5f, 0}, {1020, kSellers * (kSellerHeight + 12)}, {0, 24});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = TextAnchor::UpperCenter;
    for (int i = 0; i < kSellers; ++i) {
        Image* row = ui::MakeImage(list, "Auction", theme::kSurface, theme::sprites::kCard);
        row->raycastTarget = false;
        row->rectTransform()->sizeDelta = {1020, kSellerHeight};
        GameObject* r = row->gameObject();
        Image* avatar = Picture(r, "AvatarImage");
        avatar->rectTransform()->Place({0, 0.5f}, {112, 112}, {20, 0});
        Text* name = Label(r, "Name", 32, TextAnchor::MiddleLeft, theme::kText, true);
        name->rectTransform()->Place({0, 0.5f}, {430, 60}, {152, 22});
        Text* seller = Label(r, "Seller", 28, TextAnchor::MiddleLeft, theme::kTextDim);
        seller->text = "#" + std::to_string(1000 + 137 * (i + 3));
        seller->rectTransform()->Place({0, 0.5f}, {430, 50}, {152, -28});
        Text* price = Label(r, "PriceText", 40, TextAnchor::MiddleRight, theme::kAccent, true);
        price->rectTransform()->Place({1, 0.5f}, {200, 70}, {-290, 0});
        Text* g = Label(r, "G", 40, TextAnchor::MiddleCenter, theme::kAccent, true);
        g->text = "G";
        g->rectTransform()->Place({1, 0.5f}, {50, 70}, {-240, 0});
        engine::Button* buy = Localized(theme::MakePrimaryButton(r, "BuyButton", "Buy"), "market_item.buy");
        buy->rectTransform()->Place({1, 0.5f}, {200, 100}, {-20, 0});
        c->_auctions.push_back({avatar, name, price, buy});
    }
}

void BuildItemCard(GameObject* panel, MarketItemController* c) {
    Image* card = ui::MakeImage(panel, "ItemCard", theme::kSurface, theme::sprites::kCard);
    card->raycastTarget = false;
    card->rectTransform()->Place({0.5f, 1}, {1020, 900}, {0, -theme::kTopBarHeight - 20});
    GameObject* k = card->gameObject();
    Image* rarity = Picture(k, "RarityImage", false);
    rarity->rectTransform()->Place({0.5f, 1}, {820, 560}, {0, -20});
    Image* preview = Picture(k, "PreviewImage");
    preview->rectTransform()->Place({0.5f, 1}, {720, 500}, {0, -50});
    Image* stat = ui::MakeImage(k, "StatImage", kStatTrack);
    stat->raycastTarget = false;
    stat->rectTransform()->Place({0, 1}, {150, 48}, {24, -24});
    Text* st = Label(stat->gameObject(), "Text", 28, TextAnchor::MiddleCenter, theme::kText, true);
    st->text = "ST\u2122";
    st->rectTransform()->Stretch();
    Text* name = Label(k, "Name", 48, TextAnchor::MiddleCenter, theme::kText, true);
    name->rectTransform()->Place({0.5f, 1}, {960, 80}, {0, -570});
    Image* logo = Picture(k, "CollectionImage");
    logo->rectTransform()->Place({0.5f, 1}, {64, 64}, {-200, -660});
    Text* collection = Label(k, "CollectionName", 34, TextAnchor::MiddleLeft, theme::kTextDim);
    collection->rectTransform()->Place({0.5f, 1}, {400, 64}, {50, -660});
    engine::Ref<MarketItemController> ref(c);
    engine::Button* inspect =
        Localized(theme::MakeSecondaryButton(k, "InspectButton", "Inspect 3D"), "market_item.inspect_3d");
    inspect->rectTransform()->Place({0, 0}, {470, 110}, {24, 24});
    inspect->onClick.AddListener([ref] {
        if (ref) ref->Inspect();
    });
    engine::Button* sell = Localized(theme::MakeDarkButton(k, "SellButton", "Sell"), "market_item.sell");
    sell->rectTransform()->Place({1, 0}, {470, 110}, {-24, 24});
    c->_previewImage = preview;
    c->_rarityImage = rarity;
    c->_statImage = stat;
    c->_name = name;
    c->_collectionImage = logo;
    c->_collectionName = collection;
    c->_sellButton = sell;
}

} // namespace

GameObject* BuildMarketItemPanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "MarketItemPanel", "");
    auto* c = panel->AddComponent<MarketItemController>();
    c->_nameText = theme::PanelTitle(panel);
    // The item's name in the bar leaves room for the back arrow and the balance.
    c->_nameText->fontSize = 44;
    c->_nameText->rectTransform()->Stretch(170, 0, 330, 0);
    engine::Ref<MarketItemController> ref(c);
    theme::MakeBackButton(panel)->onClick.AddListener([ref] {
        if (ref) ref->Return();
    });
    Image* pill = ui::MakeImage(panel->Find("TopBar"), "Coins", kCoinsPill, theme::sprites::kCard);
    pill->raycastTarget = false;
    pill->rectTransform()->Place({1, 0.5f}, {260, 92}, {-theme::kMargin, 0});
    Text* g = Label(pill->gameObject(), "G", 42, TextAnchor::MiddleCenter, theme::kAccent, true);
    g->text = "G";
    g->rectTransform()->Place({0, 0.5f}, {60, 80}, {8, 0});
    Text* balance = Label(pill->gameObject(), "MoneyText", 38, TextAnchor::MiddleRight, theme::kText, true);
    balance->rectTransform()->Stretch(64, 0, 22, 0);
    balance->gameObject()->AddComponent<MoneyText>()->_moneyText = balance;

    BuildItemCard(panel, c);
    BuildSellers(panel, c);
    // Sellers wear the profile's avatar pictures; a scene without the profile gives them the collections'
    // emblems.
    if (auto* avatars = canvas->GetComponent<AvatarController>()) c->_avatarController = avatars;
    for (const Collection& col : DataBaseHandler::CollectionDatabase().collections)
        if (col.collectionLogoSprite) c->_avatars.push_back(col.collectionLogoSprite);
    BuildBuyPanel(panel, c);
    BuildSellPanel(panel, c);
    BuildAdPanel(panel, c);
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_marketController = c;
    return panel;
}
