#include "scene/OddsPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/opening/CaseOpenController.h"
#include "game/stats/OddsPanelController.h"
#include "game/stats/OddsRowItem.h"
#include "game/ui/Locale.h"
#include "game/ui/SoundContoller.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;

constexpr float kWindowWidth = 980.0f;
constexpr float kWindowHeight = 1640.0f;
constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 116.0f;

// One row: the tier's colour down the left edge, the icon, the name over its sale value, and the chance.
std::unique_ptr<GameObject> BuildOddsRow() {
    auto root = GameObject::Create("oddsRow", true);
    root->rectTransform()->sizeDelta = {kRowWidth, kRowHeight};
    auto* card = root->AddComponent<engine::Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    card->raycastTarget = false;

    engine::Image* bar = engine::ui::MakeImage(root.get(), "TierBar", theme::kOutline);
    bar->raycastTarget = false;
    layout::Pin(bar, {0.0f, 0.5f}, {12, kRowHeight - 16}, {8, 0});
    engine::Image* icon = engine::ui::MakeImage(root.get(), "Icon");
    icon->raycastTarget = false;
    layout::Pin(icon, {0.0f, 0.5f}, {130, 96}, {30, 0});

    engine::Text* name = theme::MakeLabel(root.get(), "Name", "", theme::kSmallSize + 2);
    name->alignment = engine::TextAnchor::MiddleLeft;
    layout::Pin(name, {0.0f, 1.0f}, {520, 60}, {176, 6});
    engine::Text* value = theme::MakeLabel(root.get(), "Value", "", theme::kSmallSize - 4);
    value->alignment = engine::TextAnchor::MiddleLeft;
    value->color = theme::kTextDim;
    layout::Pin(value, {0.0f, 0.0f}, {520, 44}, {176, 8});
    engine::Text* chance = theme::MakeLabel(root.get(), "Chance", "", theme::kBodySize);
    chance->alignment = engine::TextAnchor::MiddleRight;
    chance->bold = true;
    chance->color = theme::kAccent;
    layout::Pin(chance, {1.0f, 0.5f}, {200, 80}, {24, 0});

    auto* item = root->AddComponent<OddsRowItem>();
    item->_tierBar = bar;
    item->_icon = icon;
    item->_name = name;
    item->_value = value;
    item->_chance = chance;
    return root;
}

void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

GameObject* BuildOddsPanel(GameObject* openCasePanel, CaseOpenController* controller) {
    engine::Resources::RegisterTemplate(OddsPanelController::kTemplate, [] { return BuildOddsRow(); });

    GameObject* overlay = theme::MakeOverlay(openCasePanel, "OddsPanel", kWindowWidth, kWindowHeight);
    GameObject* window = overlay->Find("Window");
    layout::Column top(window, {.padding = {.top = 36}, .spacing = 20});
    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    top.Add(title, {820, 80});
    Localize(title, "odds.title");
    engine::Text* hint = theme::MakeLabel(window, "Hint", "", theme::kSmallSize - 2);
    hint->color = theme::kTextDim;
    top.Add(hint, {880, 50});
    Localize(hint, "odds.hint");

    engine::ui::ScrollView view = engine::ui::MakeScrollView(window, "List", true);
    top.Add(view.root, {kRowWidth + 20, 1050});
    auto* list = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->padding.top = 6;
    list->padding.bottom = 6;

    engine::Text* expected = theme::MakeLabel(window, "ExpectedValue", "", theme::kBodySize);
    expected->bold = true;
    top.Add(expected, {880, 64});
    engine::Text* price = theme::MakeLabel(window, "Price", "", theme::kSmallSize);
    price->color = theme::kTextDim;
    top.Add(price, {880, 56});

    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    layout::Pin(close, {0.5f, 0.0f}, {600, 120}, {0, 36});
    Localize(close, "common.close");
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] {
        Click();
        if (overlayRef) overlayRef->SetActive(false);
    });

    auto* odds = overlay->AddComponent<OddsPanelController>();
    odds->_content = view.content;
    odds->_expected = expected;
    odds->_price = price;
    odds->_caseController = controller;
    overlay->SetActive(false);
    return overlay;
}
