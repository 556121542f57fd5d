/*
 * Builds the overlay for buying a container and the one that offers free coins. The buy overlay's
 * widgets are created first, laid out from the top and the bottom of the window, and then stored
 * in its ShopController, which the buttons and the slider call. Listeners hold a Ref and test it
 * before use, so a press does nothing once the target is gone. The controller is also given the
 * free-coins overlay, and the hub on the canvas is given the controller. Both overlays start
 * hidden.
 */
#include "scene/BuyPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/services/RewardedButton.h"
#include "game/stats/OddsPanelController.h"
#include "game/ui/PanelController.h"
#include "game/ui/ShopController.h"
#include "scene/Layout.h"
#include "scene/OddsPanel.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// The limits of the amount slider, so a purchase is set between 1 and 100 pieces.
constexpr float kMinAmount = 1;
constexpr float kMaxAmount = 100;

void Hide(const engine::Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// The two wide buttons at the foot of both cards: the action above, the way out below.
void PlaceFooter(GameObject* window, engine::Button* action, engine::Button* dismiss) {
    // The column grows upwards, so what is added first stands lowest: the way out covers 46 to 166
    // from the foot and the action 190 to 330. In the 760 tall free-coins window that leaves the
    // footer's top at 430, below the message, which ends at 370.
    layout::Column footer(window, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
    footer.Add(dismiss, {700, 120});
    footer.Add(action, {700, 140});
}

GameObject* BuildAddMoneyPanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "AddMoneyPanel", 860, 760);
    GameObject* window = overlay->Find("Window");
    Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize, theme::kAccent);
    title->bold = true;
    Localize(title, "add_money.title");
    Text* body = theme::MakeLabel(window, "Message", "", theme::kBodySize, theme::kTextDim);
    Localize(body, "add_money.message");
    layout::Column column(window, {.padding = {.top = 50}, .spacing = 20});
    column.Add(title, {780, 100});
    column.Add(body, {760, 200});

    engine::Ref<GameObject> ref(overlay);
    engine::Button* gift = theme::MakePrimaryButton(window, "FreeCoinsButton");
    Localize(gift, "add_money.free_coins");
    theme::WaitForRewardedAd(gift);
    // Free coins for a watched rewarded ad; the panel closes once they are paid.
    auto* rewarded = gift->gameObject()->AddComponent<RewardedButton>();
    // The component gets the whole overlay, not just the window, so closing it also takes away the
    // backdrop.
    rewarded->_adsPanel = overlay;
    rewarded->_rewardType = RewardType::Coins;
    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    Localize(close, "common.close");
    close->onClick.AddListener([ref] { Hide(ref); });
    PlaceFooter(window, gift, close);
    overlay->SetActive(false);
    return overlay;
}

} // namespace

GameObject* BuildBuyPanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "BuyPanel", 900, 1420);
    GameObject* window = overlay->Find("Window");
    auto* controller = overlay->AddComponent<ShopController>();

    Image* logo = ui::MakeImage(window, "CaseLogo", Color::white());
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    Text* name = theme::MakeLabel(window, "CaseName", "", theme::kHeadingSize);
    name->bold = true;

    Text* amountCaption =
        theme::MakeLabel(window, "AmountCaption", "", theme::kBodySize - 4, theme::kTextDim);
    Localize(amountCaption, "buy.amount");
    Text* amount = theme::MakeLabel(window, "AmountCount", "", 56);
    amount->bold = true;
    engine::Slider* slider = ui::MakeSlider(window, "Slider", kMinAmount, kMaxAmount, true);
    // The track dark, the chosen part gold, and a round knob to drag.
    if (auto* track = slider->gameObject()->Find("Background"))
        track->GetComponent<Image>()->color = theme::kOutline;
    // The slider's parts are found by path and styled only when present; a part that is not found
    // keeps its default look.
    if (auto* fill = slider->gameObject()->Find("Fill Area/Fill"))
        fill->GetComponent<Image>()->color = theme::kAccent;
    if (engine::GameObject* handle = slider->gameObject()->Find("Handle Slide Area/Handle")) {
        constexpr float kKnob = 72;
        handle->rectTransform()->sizeDelta = {kKnob, kKnob};
        // Insetting the slide area by half a knob, 36 on each side, keeps the knob inside the
        // slider at both ends. On the 760 wide slider its centre travels 688.
        handle->parent()->rectTransform()->Stretch(kKnob / 2, 0, kKnob / 2, 0);
        auto* knob = handle->GetComponent<Image>();
        knob->sprite = theme::sprites::kRoundButton;
        knob->preserveAspect = true;
    }

    Text* totalCaption = theme::MakeLabel(window, "TotalCaption", "", theme::kBodySize - 4, theme::kTextDim);
    Localize(totalCaption, "buy.total");
    Text* price = theme::MakeLabel(window, "PriceText", "", 56, theme::kAccent);
    price->bold = true;
    price->alignment = TextAnchor::MiddleRight;
    Text* g = theme::MakeLabel(window, "G", "", 56, theme::kAccent);
    g->bold = true;
    Text* warning = theme::MakeLabel(window, "NotEnoughMoney", "", theme::kBodySize, theme::kDanger);
    Localize(warning, "buy.not_enough_coins");
    // Hidden from the start, though it keeps its place in the column, so showing it moves nothing
    // else.
    warning->gameObject()->SetActive(false);

    // The card from the top: the case, its name, the amount and its slider, the total, the warning.
    layout::Column column(window, {.padding = {.top = 40}, .spacing = 10});
    column.Add(logo, {460, 400});
    column.Add(name, {820, 90});
    layout::Row amountRow = column.Space(8).AddRow(80, {.padding = {.left = 80, .right = 100}});
    amountRow.Add(amountCaption, {400, 56});
    amountRow.AddRight(amount, {200, 80});
    column.Space(32).Add(slider, {760, 70});
    layout::Row totalRow = column.Space(28).AddRow(80, {.padding = {.left = 80, .right = 20}});
    totalRow.Add(totalCaption, {400, 56});
    // Items added from the right go inwards, so this label stands outermost and the price beside
    // it. The price is right-aligned, so a longer number grows to the left and its end stays put.
    totalRow.AddRight(g, {80, 80});
    totalRow.AddRight(price, {300, 80});
    column.Space(12).Add(warning, {800, 60});

    // Shared by the listeners below, which can outlive the controller.
    engine::Ref<ShopController> ref(controller);
    engine::Button* buy = theme::MakePrimaryButton(window, "BuyButton");
    Localize(buy, "buy.buy");
    buy->onClick.AddListener([ref] {
        if (ref) ref->Buy();
    });
    engine::Button* buyAndOpen = theme::MakePrimaryButton(window, "BuyAndOpenButton");
    Localize(buyAndOpen, "buy.buy_and_open");
    buyAndOpen->onClick.AddListener([ref] {
        if (ref) ref->BuyAndOpen();
    });
    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    Localize(close, "common.cancel");
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] { Hide(overlayRef); });
    // At the foot: the way out, and above it buying alone or buying and opening at once.
    layout::Column footer(window, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
    footer.Add(close, {700, 120});
    // In the 900 wide window the buttons cover 70 to 440 and 460 to 830. A width above 380 would
    // make them overlap.
    layout::Row actions = footer.AddRow(140, {.padding = {.left = 70, .right = 70}});
    actions.Add(buy, {370, 140});
    actions.AddRight(buyAndOpen, {370, 140});

    // What the container can give, and how likely, before a coin is spent.
    OddsPanelController* oddsController = nullptr;
    GameObject* odds = BuildOddsPanel(overlay, &oddsController);
    // A callback and not a fixed value, because the container on sale is not known while building;
    // the odds panel gets whichever one the controller holds when it asks. If the controller is
    // gone, the answer is a case with an empty name.
    oddsController->container = [ref] {
        return ref ? ref->Container() : std::pair<SimulatorType, std::string>{SimulatorType::Case, ""};
    };
    engine::Button* oddsButton = theme::MakeSecondaryButton(window, "OddsButton");
    Localize(oddsButton, "odds.button");
    layout::Pin(oddsButton, {1, 1}, {190, 90}, {36, 36});
    engine::Ref<GameObject> oddsRef(odds);
    oddsButton->onClick.AddListener([oddsRef] {
        // The sound is optional: with no sound controller the odds still open.
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (oddsRef) oddsRef->SetActive(true);
    });
    // The new value is ignored here; the controller is given the slider itself below. That
    // assignment has to come before the first drag.
    slider->onValueChanged.AddListener([ref](float) {
        if (ref) ref->UpdateSlider();
    });

    controller->_amountCount = amount;
    controller->_priceText = price;
    controller->_slider = slider;
    controller->_caseLogo = logo;
    controller->_caseName = name;
    controller->_notEnoughMoney = warning->gameObject();
    // Built after the buy overlay, which makes it a later child of the same canvas. Calling this
    // at the top of the function would reverse their order.
    controller->_addMoneyPanel = BuildAddMoneyPanel(canvas);
    // The hub must already be on the canvas when this runs. Without it the panel is still built,
    // but no hub learns of its controller.
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_shopController = controller;
    overlay->SetActive(false);
    return overlay;
}
