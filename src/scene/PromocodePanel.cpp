/*
 * Builds the promo-code screen as a tree of interface objects and ties it to one PromocodeModule
 * placed on the panel. The objects the module works with (the field, the refusal text, the parts
 * of the win card) are stored straight into its fields, and clicks go back to it or to
 * PanelController. No code is checked here: OK only calls the module's Ok(). The module has to
 * exist before the controls, because their handlers capture a Ref to it.
 */
#include "scene/PromocodePanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/progression/PromocodeModule.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
using engine::Text;
namespace ui = engine::ui;

namespace {

// The longest code the field takes, in characters.
constexpr int kCodeLength = 32;

// The card shown over the screen after a good code: what it gave, and a way back to the form.
GameObject* BuildWinPanel(GameObject* panel, PromocodeModule* module) {
    GameObject* overlay = theme::MakeOverlay(panel, "WinPanel", 860, 980);
    GameObject* window = overlay->Find("Window");
    Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize, theme::kAccent);
    title->bold = true;
    Localize(title, "promo.win_title");
    engine::Image* picture = ui::MakeImage(window, "WinImage");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Text* name = theme::MakeLabel(window, "NameText", "", theme::kHeadingSize);
    name->bold = true;
    // Rows follow the order of the Add calls, not the order of creation: the item line lands above
    // the name although it is made later.
    layout::Column column(window, {.padding = {.top = 50}, .spacing = 24});
    column.Add(title, {780, 90});
    column.Add(picture, {360, 360});
    Text* item = theme::MakeLabel(window, "ItemText", "", theme::kBodySize, theme::kTextDim);
    column.Add(item, {780, 70});
    column.Add(name, {780, 90});

    engine::Button* close = theme::MakePrimaryButton(window, "CloseButton");
    Localize(close, "common.close");
    engine::Ref<GameObject> ref(overlay);
    // Closing only hides the card. It stays in the tree, so the pointers stored in the module
    // below still lead to it for the next good code.
    close->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    layout::Column(window, {.padding = {.bottom = 50}, .from = layout::Edge::Bottom}).Add(close, {640, 140});

    module->_winPanel = overlay;
    module->_winImage = picture;
    module->_nameText = name;
    module->_itemText = item;
    overlay->SetActive(false);
    return overlay;
}

} // namespace

// Adds the module first, fills its fields as each control is made, and lays the card out last,
// when its rows exist.
GameObject* BuildPromocodePanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "PromocodePanel", "");
    Localize(theme::PanelTitle(panel), "promo.title");
    // Back leads to the inventory page; the click does nothing while there is no PanelController
    // instance.
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
    });
    auto* module = panel->AddComponent<PromocodeModule>();
    module->_giftSprite = theme::sprites::kIconGift;
    module->_coinsSprite = theme::sprites::kIconCoins;
    engine::Ref<PromocodeModule> ref(module);

    engine::Image* card = theme::MakeCard(panel, "Card");
    GameObject* box = card->gameObject();
    engine::Image* icon = ui::MakeImage(box, "Icon", engine::Color::white(), theme::sprites::kIconGift);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* heading = theme::MakeLabel(box, "Heading", "", theme::kHeadingSize);
    heading->bold = true;
    Localize(heading, "promo.heading");
    Text* hint = theme::MakeLabel(box, "Hint", "", theme::kSmallSize, theme::kTextDim);
    Localize(hint, "promo.hint");

    engine::InputField* field = ui::MakeInputField(box, "InputField");
    field->characterLimit = kCodeLength;
    // The field's background is the Image on the same object, so it is reached through
    // GetComponent rather than a member.
    field->GetComponent<engine::Image>()->color = theme::kSurfaceRaised;
    field->textComponent->color = theme::kText;
    field->textComponent->alignment = engine::TextAnchor::MiddleCenter;
    field->textComponent->fontSize = theme::kHeadingSize;
    field->placeholder->color = theme::kTextDim;
    field->placeholder->alignment = engine::TextAnchor::MiddleCenter;
    field->placeholder->fontSize = theme::kBodySize;
    Localize(field->placeholder.Get(), "promo.placeholder");
    module->_inputField = field;

    Text* error = theme::MakeLabel(box, "ErrorText", "", theme::kSmallSize, theme::kDanger);
    Localize(error, "promo.error");
    // The module gets the whole object, not the Text, so it can switch the message on and off. The
    // wording is fixed here.
    module->_errorText = error->gameObject();
    error->gameObject()->SetActive(false);

    engine::Button* ok = theme::MakePrimaryButton(box, "OkButton");
    Localize(ok, "promo.ok");
    ok->onClick.AddListener([ref] {
        if (ref) ref->Ok();
    });

    layout::Column column(box, {.padding = {.top = 40}, .spacing = 20});
    column.Add(icon, {220, 220});
    column.Add(heading, {880, 80});
    column.Add(hint, {880, 90});
    column.Space(10);
    column.Add(field, {760, 130});
    // The refusal has its own 80-high row even while hidden, so OK does not have to move when it
    // appears.
    column.Add(error, {880, 80});
    column.Add(ok, {640, theme::kButtonHeight});

    layout::Column page(panel, {.padding = {.top = theme::kTopBarHeight + 60}, .spacing = 50});
    // The card's height is taken from the finished column plus 50 below the last row, so a row
    // added to the box must be added before this line.
    page.Add(box, {960, column.extent() + 50});

    engine::Button* channel = theme::MakeSecondaryButton(panel, "ChannelButton");
    Localize(channel, "promo.channel");
    channel->onClick.AddListener([ref] {
        if (ref) ref->OpenTG();
    });
    page.Add(channel, {640, theme::kButtonHeight});

    BuildWinPanel(panel, module);
    return panel;
}
