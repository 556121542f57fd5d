#include "scene/BuyPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelController.h"
#include "game/ui/ShopController.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

constexpr float kMinAmount = 1;
constexpr float kMaxAmount = 100;

Text* Label(GameObject* parent, const char* name, int size, glm::vec2 size2, glm::vec2 offset,
            Color color = theme::kText) {
    Text* text = ui::MakeText(parent, name, "", size, TextAnchor::MiddleCenter, color);
    text->rectTransform()->Place({0.5f, 1}, size2, offset);
    return text;
}

engine::Button* Localized(engine::Button* button, const char* en, const char* ru, const char* uk) {
    theme::Localize(button->gameObject()->Find("Text")->GetComponent<Text>(), en, ru, uk);
    return button;
}

void Hide(const engine::Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

GameObject* BuildAddMoneyPanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "AddMoneyPanel", 860, 760);
    GameObject* window = overlay->Find("Window");
    Text* title = Label(window, "Title", theme::kHeadingSize, {780, 100}, {0, -50}, theme::kAccent);
    title->bold = true;
    theme::Localize(title, "Not enough coins", "Недостаточно монет", "Недостатньо монет");
    Text* body = Label(window, "Message", theme::kBodySize, {760, 200}, {0, -170}, theme::kTextDim);
    theme::Localize(
        body, "Sell items from your inventory or collect a free gift to get more coins.",
        "Продайте предметы из инвентаря или заберите бесплатный подарок, чтобы получить монеты.",
        "Продайте предмети з інвентарю або заберіть безкоштовний подарунок, щоб отримати монети.");
    engine::Ref<GameObject> ref(overlay);
    engine::Button* gift = Localized(theme::MakePrimaryButton(window, "FreeCoinsButton", "Free coins"),
                                     "Free coins", "Бесплатные монеты", "Безкоштовні монети");
    gift->rectTransform()->Place({0.5f, 0}, {700, 140}, {0, 190});
    gift->onClick.AddListener([ref] {
        Hide(ref);
        if (PanelController::instance) PanelController::instance->OpenPresentADSPanel();
    });
    engine::Button* close =
        Localized(theme::MakeDarkButton(window, "CloseButton", "Close"), "Close", "Закрыть", "Закрити");
    close->rectTransform()->Place({0.5f, 0}, {700, 120}, {0, 46});
    close->onClick.AddListener([ref] { Hide(ref); });
    overlay->SetActive(false);
    return overlay;
}

} // namespace

GameObject* BuildBuyPanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "BuyPanel", 900, 1320);
    GameObject* window = overlay->Find("Window");
    auto* controller = overlay->AddComponent<ShopController>();

    Image* logo = ui::MakeImage(window, "CaseLogo", Color::white());
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    logo->rectTransform()->Place({0.5f, 1}, {460, 400}, {0, -40});
    Text* name = Label(window, "CaseName", theme::kHeadingSize, {820, 90}, {0, -450});
    name->bold = true;

    Text* amountCaption =
        Label(window, "AmountCaption", theme::kBodySize - 4, {400, 56}, {-170, -570}, theme::kTextDim);
    theme::Localize(amountCaption, "Amount", "Количество", "Кількість");
    Text* amount = Label(window, "AmountCount", 56, {200, 80}, {250, -558});
    amount->bold = true;
    engine::Slider* slider = ui::MakeSlider(window, "Slider", kMinAmount, kMaxAmount, true);
    slider->rectTransform()->Place({0.5f, 1}, {760, 70}, {0, -680});
    // The track dark, the chosen part gold, and a round knob to drag.
    if (auto* track = slider->gameObject()->Find("Background"))
        track->GetComponent<Image>()->color = theme::kOutline;
    if (auto* fill = slider->gameObject()->Find("Fill Area/Fill"))
        fill->GetComponent<Image>()->color = theme::kAccent;
    if (engine::GameObject* handle = slider->gameObject()->Find("Handle Slide Area/Handle")) {
        handle->rectTransform()->sizeDelta = {72, 72};
        auto* knob = handle->GetComponent<Image>();
        knob->sprite = theme::sprites::kRoundButton;
        knob->preserveAspect = true;
    }

    Text* totalCaption =
        Label(window, "TotalCaption", theme::kBodySize - 4, {400, 56}, {-170, -800}, theme::kTextDim);
    theme::Localize(totalCaption, "Total", "Итого", "Разом");
    Text* price = Label(window, "PriceText", 56, {300, 80}, {200, -788}, theme::kAccent);
    price->bold = true;
    price->alignment = TextAnchor::MiddleRight;
    Text* g = Label(window, "G", 56, {80, 80}, {390, -788}, theme::kAccent);
    g->bold = true;
    Text* warning = Label(window, "NotEnoughMoney", theme::kBodySize, {800, 60}, {0, -890}, theme::kDanger);
    theme::Localize(warning, "Not enough coins", "Недостаточно монет", "Недостатньо монет");
    warning->gameObject()->SetActive(false);

    engine::Ref<ShopController> ref(controller);
    engine::Button* buy =
        Localized(theme::MakePrimaryButton(window, "BuyButton", "Buy"), "Buy", "Купить", "Купити");
    buy->rectTransform()->Place({0.5f, 0}, {700, 140}, {0, 190});
    buy->onClick.AddListener([ref] {
        if (ref) ref->Buy();
    });
    engine::Button* close =
        Localized(theme::MakeDarkButton(window, "CloseButton", "Cancel"), "Cancel", "Отмена", "Скасувати");
    close->rectTransform()->Place({0.5f, 0}, {700, 120}, {0, 46});
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] { Hide(overlayRef); });
    slider->onValueChanged.AddListener([ref](float) {
        if (ref) ref->UpdateSlider();
    });

    controller->_amountCount = amount;
    controller->_priceText = price;
    controller->_slider = slider;
    controller->_caseLogo = logo;
    controller->_caseName = name;
    controller->_notEnoughMoney = warning->gameObject();
    controller->_addMoneyPanel = BuildAddMoneyPanel(canvas);
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_shopController = controller;
    overlay->SetActive(false);
    return overlay;
}
