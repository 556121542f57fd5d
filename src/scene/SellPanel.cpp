/*
 * Builds the two sale confirmations of the inventory, both as hidden overlays with a title, two
 * price rows and a footer of two buttons. The shared helpers create the labels, while a column
 * passed by reference keeps the place for the next row. The single-item panel hands its parts to
 * the InventoryHandler passed in; the sell-all panel carries its own SellAllItemPanel. The prices
 * stay empty here and are left to those two to fill in.
 */
#include "scene/SellPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/SellAllItemPanel.h"
#include "game/ui/CenteredFigure.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// Made with an empty text: the caller either localizes it or hands it to a controller that writes
// the value.
Text* Label(GameObject* parent, const std::string& name, int size, TextAnchor alignment,
            Color color = theme::kText) {
    return ui::MakeText(parent, name, "", size, alignment, color);
}

// Creates the title but does not place it; the caller adds it to its column.
Text* Title(GameObject* window, const char* key) {
    Text* title = Label(window, "Title", theme::kHeadingSize, TextAnchor::MiddleCenter);
    title->bold = true;
    Localize(title, key);
    return title;
}

// A caption and, under it, a value followed by the letter G, the two centred together.
Text* PriceRow(layout::Column& column, GameObject* window, const char* caption, const char* valueName,
               const char* captionKey, int valueSize) {
    Text* label = Label(window, caption, theme::kBodySize - 4, TextAnchor::MiddleCenter, theme::kTextDim);
    Localize(label, captionKey);
    column.Add(label, {760, 56});
    Text* value = Label(window, valueName, valueSize, TextAnchor::MiddleRight);
    value->bold = true;
    Text* g = ui::MakeText(window, std::string(valueName) + "G", "G", valueSize, TextAnchor::MiddleLeft,
                           theme::kAccent);
    g->bold = true;
    // The boxes meet at one point: the value is 400 wide around -30 and so spans -230 to 170, and
    // the G is 120 wide around 230 and spans 170 to 290. With the value aligned right and the G
    // left, the two read as one figure whatever the number's length.
    layout::Row figure = column.AddRow(76);
    figure.AddCentered(value, {400, 76}, -30);
    figure.AddCentered(g, {120, 76}, 230);
    // The meeting point is fixed at 170, so a short number would stand right of the middle; this
    // component gets both texts to centre the pair.
    auto* pair = value->gameObject()->AddComponent<CenteredFigure>();
    pair->_figure = value;
    pair->_unit = g;
    return value;
}

// The two wide buttons at the foot of both confirmations: the sale above, the way out below.
void PlaceFooter(GameObject* window, engine::Button* sell, engine::Button* dismiss) {
    // Counted from the bottom edge, so the first one added is the lowest: the dismiss button spans
    // 46 to 166, the sale 190 to 330. Both windows must keep their lowest 330 free of other
    // content.
    layout::Column footer(window, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
    footer.Add(dismiss, {700, 120});
    footer.Add(sell, {700, 140});
}

} // namespace

// The handler is written to without a test, so it must not be null. Cancel is wired here and hides
// the overlay, while the sell button gets no listener here and is passed on to the handler.
void BuildInventorySellPanel(GameObject* inventoryPanel, InventoryHandler* handler) {
    GameObject* overlay = theme::MakeOverlay(inventoryPanel, "SellPanel", 900, 1340);
    GameObject* window = overlay->Find("Window");
    layout::Column column(window, {.padding = {.top = 36}});
    column.Add(Title(window, "sell.title"), {800, 100});

    // The weapon on its tier's colour, its name under them.
    Image* grad = ui::MakeImage(window, "GradSprite", Color::white());
    grad->raycastTarget = false;
    Image* picture = ui::MakeImage(window, "WeaponSprite", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    // Both images are centred in one row and so lie on top of each other. The colour is created
    // first and is drawn behind the picture, showing 30 around its 400 by 340 box.
    layout::Row art = column.Space(14).AddRow(400);
    art.AddCentered(grad, {460, 400});
    art.AddCentered(picture, {400, 340});
    Text* name = Label(window, "WeaponName", 42, TextAnchor::MiddleCenter);
    name->bold = true;
    column.Space(20).Add(name, {820, 70});

    handler->_gradSprite = grad;
    handler->_weaponSprite = picture;
    handler->_weaponName = name;
    column.Space(20);
    handler->_priceNoCommission =
        PriceRow(column, window, "MarketCaption", "PriceNoCommission", "sell.market_price", 44);
    column.Space(18);
    // The sum of the heights and gaps down to here is 942, and the footer begins at 1340 - 330 =
    // 1010, so 68 remains for additions.
    handler->_priceWithCommission =
        PriceRow(column, window, "ReceiveCaption", "PriceWithCommission", "sell.you_receive", 56);

    engine::Button* sell = theme::MakePrimaryButton(window, "SellButton");
    Localize(sell, "sell.sell");
    engine::Button* cancel = theme::MakeDarkButton(window, "CloseButton");
    Localize(cancel, "common.cancel");
    PlaceFooter(window, sell, cancel);
    engine::Ref<GameObject> overlayRef(overlay);
    cancel->onClick.AddListener([overlayRef] {
        if (overlayRef) overlayRef->SetActive(false);
    });
    handler->_sellButton = sell;
    handler->_sellPanel = overlay;
    overlay->SetActive(false);
}

GameObject* BuildInventorySellAllPanel(GameObject* inventoryPanel) {
    GameObject* overlay = theme::MakeOverlay(inventoryPanel, "SellAllItemPanel", 880, 900);
    GameObject* window = overlay->Find("Window");
    layout::Column column(window, {.padding = {.top = 40}});
    column.Add(Title(window, "sell_all.title"), {800, 100});
    Text* note = Label(window, "Note", theme::kSmallSize, TextAnchor::MiddleCenter, theme::kTextDim);
    Localize(note, "sell_all.note");
    column.Add(note, {780, 90});

    // Added to the overlay itself, unlike the single sale, whose parts go to a handler from
    // outside. It is given both buttons, and no click is wired here.
    auto* controller = overlay->AddComponent<SellAll::SellAllItemPanel>();
    column.Space(20);
    controller->price = PriceRow(column, window, "PriceCaption", "Price", "sell_all.total_value", 48);
    column.Space(28);
    // The content ends at 542 and the footer begins at 900 - 330 = 570, so merely 28 is free.
    controller->realPrice =
        PriceRow(column, window, "RealPriceCaption", "RealPrice", "sell_all.you_receive", 60);
    engine::Button* sell = theme::MakePrimaryButton(window, "Sell");
    Localize(sell, "sell_all.sell");
    engine::Button* close = theme::MakeDarkButton(window, "Close");
    Localize(close, "common.cancel");
    PlaceFooter(window, sell, close);
    controller->sell = sell;
    controller->close = close;
    overlay->SetActive(false);
    return overlay;
}
