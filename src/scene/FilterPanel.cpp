/*
 * Lays out the form for choosing market filters and connects its buttons to a FilterController on
 * the panel. The form is one vertical column of fixed-height blocks, alternating headings with
 * content, and the footer buttons hang from the panel itself so the column doesn't move them. The
 * entry and chip groups are created empty and handed to the controller as containers. Templates
 * are registered before the controller is added, so they are there when it needs them.
 */
#include "scene/FilterPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/market/FilterController.h"
#include "game/ui/PanelController.h"
#include "scene/FilterTemplates.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// A block of the form's column with a fixed height.
GameObject* Block(GameObject* form, const char* name, float height) {
    GameObject* block = ui::MakeObject(form, name);
    auto* element = block->AddComponent<engine::LayoutElement>();
    // With minimum and preferred height equal, the column can't squeeze the block when space runs
    // short.
    element->preferredHeight = height;
    element->minHeight = height;
    return block;
}

void Heading(GameObject* form, const char* name, const char* key) {
    Text* text = ui::MakeText(Block(form, name, 56), "Text", "", theme::kBodySize, TextAnchor::MiddleLeft,
                              theme::kTextDim);
    text->bold = true;
    text->rectTransform()->Stretch(8, 0, 0, 0);
    Localize(text, key);
}

// A group of entries: cells of one size in a fixed number of columns.
GameObject* Entries(GameObject* form, const char* name, int columns, int rows, float cellHeight) {
    const float spacing = 14;
    // The rows only reserve height: 2 rows of 84 take 2 * 84 + 14 = 182. The grid fixes just the
    // columns, so further entries would run past the block into what follows.
    GameObject* block = Block(form, name, rows * cellHeight + (rows - 1) * spacing);
    auto* grid = block->AddComponent<engine::GridLayoutGroup>();
    // The columns share 1000 units after the gaps are taken out: four columns give (1000 - 3 * 14)
    // / 4 = 239.5 each.
    grid->cellSize = {(1000 - (columns - 1) * spacing) / columns, cellHeight};
    grid->spacing = {spacing, spacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    return block;
}

// Returns the button it was given, so making and localizing one fits in a single expression.
engine::Button* Localized(engine::Button* button, const char* key) {
    Localize(button, key);
    return button;
}

} // namespace

void RegisterFilterTemplates() {
    engine::Resources::RegisterTemplate(FilterController::kItemTemplate, BuildFilterEntry);
    engine::Resources::RegisterTemplate(FilterController::kSelectedTemplate, BuildSelectedChip);
}

GameObject* BuildFilterPanel(GameObject* canvas) {
    RegisterFilterTemplates();
    GameObject* panel = theme::MakePanel(canvas, "FilterPanel", "Filters");
    Localize(theme::PanelTitle(panel), "filters.title");
    // Leaving by the back arrow drops the edits: only Apply reaches the market.
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        // The hub is looked up at click time, so the panel can be built before a hub exists.
        if (PanelController::instance) PanelController::instance->OpenMarket();
    });
    auto* controller = panel->AddComponent<FilterController>();
    // The button listeners below share this checked reference and do nothing once the controller
    // is gone.
    engine::Ref<FilterController> ref(controller);

    GameObject* form = ui::MakeObject(panel, "Form");
    // The bottom inset of 200 clears the footer, which reaches 40 + 130 = 170.
    form->rectTransform()->Stretch(40, 200, 40, theme::kTopBarHeight + 20);
    auto* column = form->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlWidth = true;
    // Makes the column apply the heights set in Block. Five headings, five content blocks and nine
    // gaps add up to 280 + 1024 + 90 = 1394 units, so check the room left before adding a section.
    column->childControlHeight = true;
    column->childForceExpandWidth = true;

    Heading(form, "RarityHeading", "filters.rarity");
    controller->_rarityContent = Entries(form, "RarityContent", 4, 2, 84);
    Heading(form, "CollectionHeading", "filters.collection");
    controller->_collectionContent = Entries(form, "CollectionContent", 2, 4, 92);
    Heading(form, "CategoryHeading", "filters.category");
    controller->_categoryContent = Entries(form, "CategoryContent", 3, 2, 84);
    Heading(form, "NameHeading", "filters.name");
    GameObject* nameRow = Block(form, "NameRow", 100);
    engine::InputField* input = ui::MakeInputField(nameRow, "InputField", "");
    // The right inset of 260 holds the 240-wide Add button plus a gap of 20.
    input->rectTransform()->Stretch(0, 0, 260, 0);
    if (input->placeholder) Localize(input->placeholder.Get(), "filters.name_hint");
    if (GameObject* box = input->gameObject())
        if (auto* image = box->GetComponent<Image>()) {
            image->sprite = theme::sprites::kCard;
            image->color = theme::kSurfaceRaised;
        }
    engine::Button* add =
        Localized(theme::MakeSecondaryButton(nameRow, "AddNameButton", "Add"), "filters.add");
    layout::Pin(add, {1, 0.5f}, {240, 100});
    add->onClick.AddListener([ref] {
        if (ref) ref->AddNameFilter();
    });
    controller->_inputField = input;
    Heading(form, "SelectedHeading", "filters.selected");
    controller->_selectedContent = Entries(form, "SelectedContent", 4, 2, 68);

    // Along the foot: reset at the left, apply at the right.
    layout::Row footer(layout::Edge::Bottom, 40, 130, {.padding = {.left = 40, .right = 40}});
    engine::Button* reset = Localized(theme::MakeDarkButton(panel, "ResetButton", "Reset"), "filters.reset");
    // With the padding, the two footer buttons need 380 + 580 + 2 * 40 = 1040 units of width, and
    // on anything narrower they would overlap.
    footer.Add(reset, {380, 130});
    reset->onClick.AddListener([ref] {
        if (ref) ref->Reset();
    });
    engine::Button* apply =
        Localized(theme::MakePrimaryButton(panel, "ApplyButton", "Apply"), "filters.apply");
    footer.AddRight(apply, {580, 130});
    apply->onClick.AddListener([ref] {
        // The edits are handed over here, through the controller, and not as entries are picked.
        if (ref) ref->Apply();
    });
    return panel;
}
