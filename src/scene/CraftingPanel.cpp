/*
 * Builds the crafting screen: a scrolling grid of items above a fixed footer with the count, the
 * craft button, the value, a note and the possible outcomes. The widgets are stored in a
 * CraftingSystem on the panel, and the buttons call its Craft, FillTen and CraftAnyway through a
 * Ref. Tile templates are registered before anything else. A warning overlay is built last, inside
 * the panel, and the system is then handed to the hub on the canvas.
 */
#include "scene/CraftingPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Locale.h"
#include "game/inventory/CraftingSystem.h"
#include "game/ui/PanelController.h"
#include "scene/CraftingTemplates.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {
constexpr float kFooterHeight = 620.0f;
}

void RegisterCraftingTemplates() {
    // Passes the builder functions themselves, without calling them, under the names
    // CraftingSystem declares, so the names are kept in one place.
    engine::Resources::RegisterTemplate(CraftingSystem::kItemTemplate, BuildCraftingTile);
    engine::Resources::RegisterTemplate(CraftingSystem::kOutcomeTemplate, BuildCraftingOutcome);
}

GameObject* BuildCraftingPanel(GameObject* canvas) {
    RegisterCraftingTemplates();
    GameObject* panel = theme::MakePanel(canvas, "CraftingPanel", "Crafting");
    Localize(theme::PanelTitle(panel), "crafting.title");
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
    });
    auto* system = panel->AddComponent<CraftingSystem>();
    engine::Ref<CraftingSystem> ref(system);

    ui::ScrollView view = ui::MakeScrollView(panel, "ScrollRect", true);
    // The insets run left, bottom, right, top: the list stops 620 above the foot, and the footer
    // below is 610 tall, so a strip of 10 stays free between them.
    view.root->rectTransform()->Stretch(24, kFooterHeight, 24, theme::kTopBarHeight + 16);
    view.scrollRect->decelerationRate = 0.1f;
    auto* grid = view.content->gameObject()->AddComponent<InventoryGrid>();
    // The cell size comes from the tile template's own constants, so a change there reaches the
    // grid without an edit here.
    grid->cellSize = {kCraftingCellWidth, kCraftingCellHeight};
    grid->spacing = {14, 14};
    grid->columns = 5;
    grid->growColumns = true;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 10;
    grid->padding.bottom = 20;
    grid->viewport = view.viewport;
    system->_content = view.content->gameObject();

    Image* footer = ui::MakeImage(panel, "Footer", theme::kSurface, theme::sprites::kTopBar);
    footer->raycastTarget = false;
    footer->rectTransform()->anchorMin = {0, 0};
    footer->rectTransform()->anchorMax = {1, 0};
    footer->rectTransform()->pivot = {0.5f, 0};
    // With the anchors at both bottom corners, a width of 0 means as wide as the panel; only the
    // height is a real size.
    footer->rectTransform()->sizeDelta = {0, kFooterHeight - 10};
    footer->rectTransform()->anchoredPosition = {0, 0};
    GameObject* f = footer->gameObject();

    // The footer from the top: how many are chosen beside the craft button, their value, a note, and the
    // outcomes along its foot.
    layout::Column column(f, {.padding = {.left = theme::kMargin, .top = 20}});
    layout::Row top = column.AddRow(130, {.padding = {.left = theme::kMargin, .right = theme::kMargin}});
    // The text shown until the system writes its own count.
    Text* count = ui::MakeText(f, "CountOfSelectedItems", "0/10", 64, TextAnchor::MiddleLeft, theme::kText);
    count->bold = true;
    top.Add(count, {300, 120});
    engine::Button* craft = theme::MakePrimaryButton(f, "SelectButton", "Craft");
    Localize(craft, "crafting.craft");
    top.AddRight(craft, {600, 130});
    craft->onClick.AddListener([ref] {
        if (ref) ref->Craft();
    });

    Text* value = ui::MakeText(f, "ValueText", "", 32, TextAnchor::MiddleLeft, theme::kTextDim);
    // Left alignment uses the column's padding, the same margin as the row above, so the value
    // lines up under the count.
    column.Space(18).Add(value, {1000, 56}, layout::Align::Left);
    Text* note = ui::MakeText(f, "NoteText", "", 32, TextAnchor::MiddleCenter, theme::kDanger);
    column.Space(6).Add(note, {1000, 110});
    note->gameObject()->SetActive(false);

    ui::ScrollView outcome = ui::MakeScrollView(f, "Outcome", false);
    layout::Pin(outcome.root, {0.5f, 0}, {1032, 260}, {0, 30});
    auto* row = outcome.content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = TextAnchor::MiddleLeft;
    system->_outcomeContent = outcome.content->gameObject();
    system->_countOfSelectedItems = count;
    system->_selectButton = craft;
    system->_valueText = value;
    system->_noteText = note;
    // The ten cheapest in one tap, at the top bar's right.
    engine::Button* fill = theme::MakeDarkButton(panel, "FillTenButton");
    Localize(fill, "crafting.fill_ten");
    // Place takes signed offsets from the corner, so both are negative to go left and down, while
    // Pin takes distances inwards.
    fill->rectTransform()->Place({1, 1}, {280, theme::kIconButtonSize}, {-theme::kMargin, -theme::kMargin});
    // One line, smaller where the language's words are long: two lines crowded the top bar's button.
    if (Text* label = fill->gameObject()->GetComponentInChildren<Text>(true)) label->wrap = false;
    fill->onClick.AddListener([ref] {
        if (ref) ref->FillTen();
    });

    // The question before decorated skins go into a craft.
    GameObject* warning = theme::MakeOverlay(panel, "DecoratedWarning", 900, 700);
    GameObject* window = warning->Find("Window");
    layout::Column body(window, {.padding = {.top = 60}, .spacing = 20});
    Text* message = ui::MakeText(window, "Message", "", 40, TextAnchor::MiddleCenter, theme::kText);
    body.Add(message, {800, 300});
    // Counted from the foot, cancel covers 40 to 150 and the craft button 170 to 290. In the 700
    // tall window that is 410 from the top, clear of the message, which ends at 360.
    layout::Column buttons(window, {.padding = {.bottom = 40}, .spacing = 20, .from = layout::Edge::Bottom});
    engine::Button* cancel = theme::MakeDarkButton(window, "CancelButton");
    Localize(cancel, "crafting.keep_them");
    buttons.Add(cancel, {700, 110});
    engine::Button* anyway = theme::MakePrimaryButton(window, "CraftAnywayButton");
    Localize(anyway, "crafting.craft_anyway");
    buttons.Add(anyway, {700, 120});
    engine::Ref<GameObject> warningRef(warning);
    // Only closes the question; no method of the system is called, so this press starts no craft.
    cancel->onClick.AddListener([warningRef] {
        if (warningRef) warningRef->SetActive(false);
    });
    // This listener does not hide the overlay itself; the system is given the overlay below.
    anyway->onClick.AddListener([ref] {
        if (ref) ref->CraftAnyway();
    });
    warning->SetActive(false);
    system->_decoratedWarning = warning;
    system->_decoratedWarningText = message;

    // Needs the hub to be on the canvas already; otherwise the screen is built but the hub's
    // pointer is not set.
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_craftingSystem = system;
    return panel;
}
