/*
 * Builds the market page for one item: a top bar with the title and coin balance, the item card,
 * the list of sellers, and three overlays for buying, selling and earning coins. One
 * MarketItemController sits on the panel, and each builder stores the texts, images and buttons it
 * makes in that controller's fields. Only simple clicks are wired here, namely back, inspect,
 * watch and the closing of overlays; the buy and sell buttons are handed to the controller without
 * a listener. Several steps find objects by name, so those names and the order of building matter.
 */
#include "scene/MarketItemPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/AvatarController.h"
#include "game/common/Locale.h"
#include "game/data/DataBaseHandler.h"
#include "game/market/MarketItemController.h"
#include "game/ui/MoneyText.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/Theme.h"
#include "scene/WideArrangement.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// Sets the number of rows and, with the row height, the room for the list: 4 * (150 + 12) = 648
// pixels, in both the portrait and the wide arrangement.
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

// Returns its argument, so a button can be made, given its text key and stored in a single
// expression.
engine::Button* Localized(engine::Button* button, const char* key) {
    Localize(button, key);
    return button;
}

// Tests the reference first, so a click handler that holds one does nothing if the reference is
// empty.
void Hide(const engine::Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// The two wide buttons at the foot of a card: the action above, the way out below.
void PlaceFooter(GameObject* window, engine::Button* action, engine::Button* dismiss) {
    // Stacks upwards, so the dismiss button is added first. It covers 46 to 166 pixels from the
    // foot and the action 190 to 330; the card's own content has to end above that.
    layout::Column footer(window, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
    footer.Add(dismiss, {700, 120});
    footer.Add(action, {700, 140});
}

// The picture on its tier's glow, as both confirmations show it.
void PreviewPlate(layout::Column& column, GameObject* window, Image** rarity, Image** picture) {
    *rarity = Picture(window, "RarityImage", false);
    *picture = Picture(window, "Image");
    // Both images are centred in one band of 340 pixels, so the smaller picture has 20 pixels of
    // glow above and below it and 30 on each side.
    layout::Row plate = column.AddRow(340);
    plate.AddCentered(*rarity, {460, 340});
    plate.AddCentered(*picture, {400, 300});
}

// A confirmation card: its title; the caller stacks the picture, the name and the price lines under it and
// puts its confirm button over the cancel button.
GameObject* Confirmation(GameObject* panel, const char* name, const char* title, float height) {
    GameObject* overlay = theme::MakeOverlay(panel, name, 900, height);
    GameObject* window = overlay->Find("Window");
    Text* heading = Label(window, "Title", theme::kHeadingSize, TextAnchor::MiddleCenter, theme::kText, true);
    // The title's box ends 36 + 100 = 136 pixels from the top, which is why Body starts its column
    // at 150. The two have to change together.
    layout::Pin(heading, {0.5f, 1}, {800, 100}, {0, 36});
    Localize(heading, title);
    // Confirm finds this button by the name "CloseButton", so renaming it here alone would break
    // that lookup. Its place is set there too.
    Localized(theme::MakeDarkButton(window, "CloseButton", "Cancel"), "market_item.cancel");
    // The card starts hidden; the controller keeps the overlay itself so that it can be shown
    // later.
    overlay->SetActive(false);
    return overlay;
}

// The column of a confirmation card, from under its title.
layout::Column Body(GameObject* window) {
    return layout::Column(window, {.padding = {.top = 150}, .spacing = 20});
}

// The confirm button over the card's cancel button, which hides the card.
void Confirm(GameObject* overlay, engine::Button* action) {
    // Expects an overlay made by Confirmation, since neither the window nor the cancel button is
    // checked before use.
    GameObject* window = overlay->Find("Window");
    auto* cancel = window->Find("CloseButton")->GetComponent<engine::Button>();
    PlaceFooter(window, action, cancel);
    engine::Ref<GameObject> ref(overlay);
    // The handler captures a Ref and not the raw pointer, so Hide can test it at the time of the
    // click. The action button gets no handler here.
    cancel->onClick.AddListener([ref] { Hide(ref); });
}

// "caption ........ G value" on a confirmation card.
Text* PriceLine(layout::Column& column, GameObject* window, const char* name, const char* key, int size) {
    // The caption and the currency letter take names derived from the value's name, so two price
    // lines can share a window without name clashes.
    Text* caption = Label(window, (std::string(name) + "Caption").c_str(), theme::kBodySize,
                          TextAnchor::MiddleLeft, theme::kTextDim);
    Localize(caption, key);
    Text* value = Label(window, name, size, TextAnchor::MiddleRight, theme::kAccent, true);
    Text* g =
        Label(window, (std::string(name) + "G").c_str(), size, TextAnchor::MiddleLeft, theme::kAccent, true);
    g->text = "G";
    layout::Row line = column.AddRow(70);
    // Offsets are from the window's centre. The caption spans -400 to 20, the value 30 to 330 and
    // the letter 340 to 410, so they stay apart inside a card 900 pixels wide, whose edges are at
    // -450 and 450.
    line.AddCentered(caption, {420, 70}, -190);
    line.AddCentered(value, {300, 70}, 180);
    line.AddCentered(g, {70, 70}, 375);
    // Only the value is returned, because the caption and the letter don't change with the item.
    return value;
}

// Stacks the picture, name, price and shortage notice, then puts the buttons at the foot. The
// content ends 750 pixels down and the footer's top is at 1100 - 330 = 770, so another line needs
// a taller card.
void BuildBuyPanel(GameObject* panel, MarketItemController* c) {
    const char* title = "market_item.buy_title";
    GameObject* overlay = Confirmation(panel, "BuyPanel", title, 1100);
    GameObject* window = overlay->Find("Window");
    layout::Column column = Body(window);
    Image *rarity, *picture;
    PreviewPlate(column, window, &rarity, &picture);
    Text* name = Label(window, "WeaponNameText", 42, TextAnchor::MiddleCenter, theme::kText, true);
    column.Add(name, {820, 70});
    Text* price = PriceLine(column, window, "PriceText", "market_item.price", 56);
    Text* short_ =
        Label(window, "NotEnoughMoney", theme::kBodySize, TextAnchor::MiddleCenter, theme::kDanger, true);
    column.Add(short_, {820, 60});
    Localize(short_, "market_item.not_enough_coins");
    engine::Button* buy = Localized(theme::MakePrimaryButton(window, "Buy", "Buy"), "market_item.buy");
    Confirm(overlay, buy);
    c->_buyPanel = overlay;
    c->_prevBuyImage = picture;
    c->_prevBuyRarityImage = rarity;
    c->_prevBuyWeaponNameText = name;
    c->_prevBuyPriceText = price;
    // Stored as an object, not as a text, since its wording is fixed and only its visibility has
    // to change.
    c->_prevNotEnoughMoney = short_->gameObject();
    c->_buy = buy;
}

// Follows the same steps as the purchase card but carries two price lines: the market price in
// smaller type, and below it the amount the seller receives.
void BuildSellPanel(GameObject* panel, MarketItemController* c) {
    const char* title = "market_item.sell_title";
    GameObject* overlay = Confirmation(panel, "SellPanel", title, 1240);
    GameObject* window = overlay->Find("Window");
    layout::Column column = Body(window);
    Image *rarity, *picture;
    PreviewPlate(column, window, &rarity, &picture);
    Text* name = Label(window, "WeaponNameText", 42, TextAnchor::MiddleCenter, theme::kText, true);
    column.Add(name, {820, 70});
    Text* market = PriceLine(column, window, "PriceWithoutComissionText", "market_item.market_price", 44);
    Text* paid = PriceLine(column, window, "PriceText", "market_item.you_receive", 56);
    Text* copy = Label(window, "CopyText", theme::kSmallSize, TextAnchor::MiddleCenter, theme::kText);
    column.Add(copy, {820, 60});
    Text* note = Label(window, "Note", theme::kSmallSize, TextAnchor::MiddleCenter, theme::kTextDim);
    column.Add(note, {820, 80});
    Localize(note, "market_item.sell_note");
    engine::Button* sell = Localized(theme::MakePrimaryButton(window, "Sell", "Sell"), "market_item.sell");
    Confirm(overlay, sell);
    c->_sellPanel = overlay;
    c->_prevSellImage = picture;
    c->_prevSellRarityImage = rarity;
    c->_prevSellWeaponNameText = name;
    // The two amounts are easy to swap: PriceText is the "you receive" line, and
    // PriceWithoutComissionText is the market price line.
    c->_prevSellPriceText = paid;
    c->_prevSellPriceWithoutComissionText = market;
    c->_prevSellCopyText = copy;
    c->_sell = sell;
}

// Not made with Confirmation: it has an icon above its title and wires both of its own buttons.
// The message ends 460 pixels down and the footer begins at 820 - 330 = 490.
void BuildAdPanel(GameObject* panel, MarketItemController* c) {
    GameObject* overlay = theme::MakeOverlay(panel, "AdPanel", 860, 820);
    GameObject* window = overlay->Find("Window");
    layout::Column column(window, {.padding = {.top = 40}, .spacing = 10});
    Image* coins = Picture(window, "Icon");
    coins->sprite = theme::sprites::kIconCoins;
    column.Add(coins, {150, 150});
    Text* title = Label(window, "Title", theme::kHeadingSize, TextAnchor::MiddleCenter, theme::kAccent, true);
    column.Add(title, {780, 90});
    Localize(title, "market_item.not_enough_coins");
    Text* body = Label(window, "Message", theme::kBodySize, TextAnchor::MiddleCenter, theme::kTextDim);
    // The extra 10 adds to the column's spacing of 10, leaving 20 pixels between the title and the
    // message.
    column.Space(10).Add(body, {760, 150});
    Localize(body, "market_item.ad_message");
    engine::Ref<MarketItemController> ref(c);
    engine::Button* watch =
        Localized(theme::MakePrimaryButton(window, "CoinsButton", "\u25B6  +2000 G"), "market_item.watch_ad");
    // The controller is held through a Ref that is tested on each click. The handler only starts
    // the ad and leaves the overlay open.
    watch->onClick.AddListener([ref] {
        if (ref) ref->WatchAdForCoins();
    });
    theme::WaitForRewardedAd(watch);
    engine::Button* close =
        Localized(theme::MakeDarkButton(window, "CloseButton", "Close"), "market_item.close");
    PlaceFooter(window, watch, close);
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] { Hide(overlayRef); });
    overlay->SetActive(false);
    c->_adPanel = overlay;
}

// Builds a fixed set of rows and appends each one's changeable parts to the controller's _auctions
// list, so a row's index there is its place from the top.
void BuildSellers(GameObject* panel, MarketItemController* c) {
    Text* heading =
        Label(panel, "SellersTitle", theme::kBodySize, TextAnchor::MiddleLeft, theme::kTextDim, true);
    Localize(heading, "market_item.sellers");
    GameObject* list = ui::MakeObject(panel, "Auctions");
    // From the foot of the screen: the list of sellers, and its heading above it.
    layout::Column column(
        panel,
        {.padding = {.left = theme::kMargin, .bottom = 24}, .spacing = 4, .from = layout::Edge::Bottom});
    // The list is added first because the column grows upwards: it covers 24 to 672 pixels from
    // the foot, and the heading follows at 676.
    column.Add(list, {1020, kSellers * (kSellerHeight + 12)});
    column.Add(heading, {600, 60}, layout::Align::Left);
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    // Must equal the 12 in the list's height above and in ArrangeWide. Four rows and three gaps
    // fill 636 of the 648 pixels.
    layout->spacing = 12;
    layout->childAlignment = TextAnchor::UpperCenter;
    for (int i = 0; i < kSellers; ++i) {
        Image* row = ui::MakeImage(list, "Auction", theme::kSurface, theme::sprites::kCard);
        row->raycastTarget = false;
        // The row sets its own size, while the layout group sees to its position.
        row->rectTransform()->sizeDelta = {1020, kSellerHeight};
        GameObject* r = row->gameObject();
        Image* avatar = Picture(r, "AvatarImage");
        layout::Pin(avatar, {0, 0.5f}, {112, 112}, {20, 0});
        Text* name = Label(r, "Name", 32, TextAnchor::MiddleLeft, theme::kText, true);
        // On the centred axis Pin keeps the sign, so 22 raises the name above the row's middle and
        // -28 lowers the seller's number beneath it.
        layout::Pin(name, {0, 0.5f}, {430, 60}, {152, 22});
        Text* seller = Label(r, "Seller", 28, TextAnchor::MiddleLeft, theme::kTextDim);
        // The number is computed from the row index alone: the four rows read #1411, #1548, #1685
        // and #1822. The label isn't passed to the controller, unlike the name and the price.
        seller->text = "#" + std::to_string(1000 + 137 * (i + 3));
        layout::Pin(seller, {0, 0.5f}, {430, 50}, {152, -28});
        Text* price = Label(r, "PriceText", 40, TextAnchor::MiddleRight, theme::kAccent, true);
        // The right-hand insets chain together: the button takes 20 to 220 pixels from the right
        // edge, the letter 240 to 290, and the price starts at 290.
        layout::Pin(price, {1, 0.5f}, {200, 70}, {290, 0});
        Text* g = Label(r, "G", 40, TextAnchor::MiddleCenter, theme::kAccent, true);
        g->text = "G";
        layout::Pin(g, {1, 0.5f}, {50, 70}, {240, 0});
        engine::Button* buy = Localized(theme::MakePrimaryButton(r, "BuyButton", "Buy"), "market_item.buy");
        layout::Pin(buy, {1, 0.5f}, {200, 100}, {20, 0});
        // The braces fill the entry by position, so the order here must match the order of its
        // fields.
        c->_auctions.push_back({avatar, name, price, buy});
    }
}

// On a landscape screen the card takes the left half and the sellers the right, both from under the top bar.
void ArrangeWide(GameObject* panel) {
    auto* wide = panel->AddComponent<WideArrangement>();
    // half is the distance from the screen's middle to the centre of each block: 510 + 30 = 540,
    // which leaves 60 pixels between the two. Positions here are signed, hence -top, whereas Pin
    // takes the same distance as a positive inset.
    const float top = theme::kTopBarHeight + 20, half = 1020.0f / 2 + 30;
    const float listHeight = kSellers * (kSellerHeight + 12);
    wide->Add(panel->Find("ItemCard")->rectTransform(), {{0.5f, 1}, {0.5f, 1}, {-half, -top}, {1020, 900}});
    // The heading's pivot is its left edge, so its x is 540 - 510 = 30, in line with the left edge
    // of the list. The list starts 64 lower: 60 for the heading and 4 of gap, as in the portrait
    // stack.
    wide->Add(panel->Find("SellersTitle")->rectTransform(),
              {{0.5f, 1}, {0, 1}, {half - 1020.0f / 2, -top}, {600, 60}});
    wide->Add(panel->Find("Auctions")->rectTransform(),
              {{0.5f, 1}, {0.5f, 1}, {half, -(top + 64)}, {1020, listHeight}});
}

// Fills the card with two separate stacks, the item's details from the top and the actions from
// the foot. The details end 724 pixels down and the buttons begin at 900 - 134 = 766, so 42 pixels
// are free for anything added.
void BuildItemCard(GameObject* panel, MarketItemController* c) {
    Image* card = ui::MakeImage(panel, "ItemCard", theme::kSurface, theme::sprites::kCard);
    card->raycastTarget = false;
    layout::Pin(card, {0.5f, 1}, {1020, 900}, {0, theme::kTopBarHeight + 20});
    GameObject* k = card->gameObject();
    // The card from the top: the item on its glow, its name, its collection; the two actions at its foot.
    layout::Column column(k, {.padding = {.top = 20}, .spacing = 10});
    Image* rarity = Picture(k, "RarityImage", false);
    Image* preview = Picture(k, "PreviewImage");
    layout::Row plate = column.AddRow(560);
    plate.AddCentered(rarity, {820, 560});
    plate.AddCentered(preview, {720, 500});
    Image* stat = ui::MakeImage(k, "StatImage", kStatTrack);
    stat->raycastTarget = false;
    // Both corner marks use the same positive inset, because Pin turns it inwards for either side.
    layout::Pin(stat, {0, 1}, {150, 48}, {24, 24});
    Text* st = Label(stat->gameObject(), "Text", 28, TextAnchor::MiddleCenter, theme::kText, true);
    Localize(st, "item.stattrak_mark");
    st->rectTransform()->Stretch();
    Text* owned = Label(k, "OwnedText", 30, TextAnchor::MiddleRight, theme::kAccent, true);
    layout::Pin(owned, {1, 1}, {300, 48}, {24, 24});
    owned->gameObject()->SetActive(false);
    Text* name = Label(k, "Name", 48, TextAnchor::MiddleCenter, theme::kText, true);
    // The glow ends at 580; going back 20 and adding the spacing of 10 starts the name at 570, so
    // it overlaps the glow by 10 pixels.
    column.Space(-20).Add(name, {960, 80}); // over the foot of the glow
    Image* logo = Picture(k, "CollectionImage");
    Text* collection = Label(k, "CollectionName", 34, TextAnchor::MiddleLeft, theme::kTextDim);
    layout::Row collectionRow = column.AddRow(64);
    // The emblem spans -232 to -168 from the centre and the name -150 to 250. The name is aligned
    // left, so it begins beside the emblem whatever its length.
    collectionRow.AddCentered(logo, {64, 64}, -200);
    collectionRow.AddCentered(collection, {400, 64}, 50);
    engine::Ref<MarketItemController> ref(c);
    engine::Button* inspect =
        Localized(theme::MakeSecondaryButton(k, "InspectButton", "Inspect 3D"), "market_item.inspect_3d");
    // The column is a temporary that exists only to work out the band; the row holds its own copy
    // of the position. The buttons take 24 + 470 from each side of 1020, leaving 32 pixels between
    // them.
    layout::Row actions = layout::Column(k, {.padding = {.bottom = 24}, .from = layout::Edge::Bottom})
                              .AddRow(110, {.padding = {.left = 24, .right = 24}});
    actions.Add(inspect, {470, 110});
    inspect->onClick.AddListener([ref] {
        if (ref) ref->Inspect();
    });
    engine::Button* sell = Localized(theme::MakeDarkButton(k, "SellButton", "Sell"), "market_item.sell");
    actions.AddRight(sell, {470, 110});
    c->_previewImage = preview;
    c->_rarityImage = rarity;
    c->_statImage = stat;
    c->_ownedText = owned;
    c->_name = name;
    c->_collectionImage = logo;
    c->_collectionName = collection;
    c->_sellButton = sell;
}

} // namespace

// Creates the controller before any of the sections, since each of them writes into it. The canvas
// is also searched for two optional components, and the panel is built in full without them.
GameObject* BuildMarketItemPanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "MarketItemPanel", "");
    auto* c = panel->AddComponent<MarketItemController>();
    // The panel is created with an empty title, and the controller takes over that title text to
    // show the item's name.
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
    layout::Pin(pill, {1, 0.5f}, {260, 92}, {theme::kMargin, 0});
    Text* g = Label(pill->gameObject(), "G", 42, TextAnchor::MiddleCenter, theme::kAccent, true);
    g->text = "G";
    layout::Pin(g, {0, 0.5f}, {60, 80}, {8, 0});
    Text* balance = Label(pill->gameObject(), "MoneyText", 38, TextAnchor::MiddleRight, theme::kText, true);
    balance->rectTransform()->Stretch(64, 0, 22, 0);
    // The balance text carries its own MoneyText component, so this builder doesn't pass it to the
    // market controller.
    balance->gameObject()->AddComponent<MoneyText>()->_moneyText = balance;

    BuildItemCard(panel, c);
    BuildSellers(panel, c);
    // Has to follow the card and the sellers, because it finds their objects by name and uses the
    // results unchecked.
    ArrangeWide(panel);
    // Sellers wear the profile's avatar pictures; a scene without the profile gives them the collections'
    // emblems.
    if (auto* avatars = canvas->GetComponent<AvatarController>()) c->_avatarController = avatars;
    // The emblems are collected whether or not an AvatarController was found. Collections without
    // a logo are skipped, so the list may be shorter than the database, or empty.
    for (const Collection& col : DataBaseHandler::CollectionDatabase().collections)
        if (col.collectionLogoSprite) c->_avatars.push_back(col.collectionLogoSprite);
    BuildBuyPanel(panel, c);
    BuildSellPanel(panel, c);
    BuildAdPanel(panel, c);
    // Gives the canvas's PanelController, if there is one, access to this page. By this point
    // every section has been built and the controller's fields are filled.
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_marketController = c;
    return panel;
}
