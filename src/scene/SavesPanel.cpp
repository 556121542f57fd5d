/*
 * Builds the saves window as a hidden overlay and wires it to one SavesPanelController. Two
 * columns fill the window, one from the top (title, hint, list, message) and one from the bottom
 * (close, then export and import side by side). The controller receives the list's content and the
 * labels it writes to, and the button clicks are forwarded to it. The confirmation overlay is
 * built last, because it stores its own parts in that same controller.
 */
#include "scene/SavesPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/ui/SavesPanelController.h"
#include "scene/Layout.h"
#include "scene/SaveRowTemplate.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;

constexpr float kWindowWidth = 980.0f;
constexpr float kWindowHeight = 1700.0f;

// Builds the question shown over the saves window and stores it in the controller, which must
// already exist. The text starts empty and the overlay hidden. The buttons call Confirm and Cancel
// and do not hide the overlay themselves, so that is left to the controller.
GameObject* BuildConfirmPanel(GameObject* savesPanel, SavesPanelController* controller) {
    GameObject* overlay = theme::MakeOverlay(savesPanel, "ConfirmPanel", 880, 760);
    GameObject* window = overlay->Find("Window");
    layout::Column top(window, {.padding = {.top = 50}});
    engine::Text* text = theme::MakeLabel(window, "Text", "", theme::kBodySize - 2);
    top.Add(text, {780, 380});
    // Filled upwards, so Cancel is the lowest. The column takes 40 + 120 + 24 + 130 = 314 of the
    // 760, and the text above ends at 50 + 380 = 430, which leaves 16 between them.
    layout::Column bottom(window, {.padding = {.bottom = 40}, .spacing = 24, .from = layout::Edge::Bottom});
    engine::Button* cancel = theme::MakeDarkButton(window, "CancelButton");
    bottom.Add(cancel, {640, 120});
    Localize(cancel, "common.cancel");
    engine::Button* confirm = theme::MakePrimaryButton(window, "ConfirmButton");
    bottom.Add(confirm, {640, 130});
    Localize(confirm, "saves.confirm");
    engine::Ref<SavesPanelController> ref(controller);
    confirm->onClick.AddListener([ref] {
        if (ref) ref->Confirm();
    });
    cancel->onClick.AddListener([ref] {
        if (ref) ref->Cancel();
    });
    controller->_confirmPanel = overlay;
    controller->_confirmText = text;
    overlay->SetActive(false);
    return overlay;
}
} // namespace

GameObject* BuildSavesPanel(GameObject* settingsPanel) {
    // The controller's rows come from this template, so it is registered before the panel can be
    // shown.
    engine::Resources::RegisterTemplate(SavesPanelController::kTemplate, [] { return BuildSaveRow(); });

    GameObject* overlay = theme::MakeOverlay(settingsPanel, "SavesPanel", kWindowWidth, kWindowHeight);
    overlay->SetActive(false); // the list reads the disk only when it is shown
    GameObject* window = overlay->Find("Window");
    layout::Column top(window, {.padding = {.top = 36}, .spacing = 18});
    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    top.Add(title, {820, 80});
    Localize(title, "saves.title");
    engine::Text* hint = theme::MakeLabel(window, "Hint", "", theme::kSmallSize - 4);
    hint->color = theme::kTextDim;
    top.Add(hint, {880, 50});
    Localize(hint, "saves.hint");

    engine::ui::ScrollView view = engine::ui::MakeScrollView(window, "List", true);
    // The extra 20 leaves 10 on either side of a centred row. With the message below it the top
    // column ends at 1310, and the bottom one starts at 1700 - 298 = 1402, so 92 is left for a
    // taller list.
    top.Add(view.root, {kSaveRowWidth + 20, 1000});
    auto* list = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->padding.top = 6;
    list->padding.bottom = 6;
    engine::Text* empty = theme::MakeLabel(window, "Empty", "", theme::kSmallSize);
    empty->color = theme::kTextDim;
    // Pinned instead of added to the column, so it takes no room there: it lies over the list,
    // which begins at 202.
    layout::Pin(empty, {0.5f, 1.0f}, {860, 200}, {0, 260});

    engine::Text* message = theme::MakeLabel(window, "Message", "", theme::kSmallSize - 4);
    top.Add(message, {900, 90});

    layout::Column bottom(window, {.padding = {.bottom = 36}, .spacing = 22, .from = layout::Edge::Bottom});
    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    bottom.Add(close, {600, 120});
    Localize(close, "common.close");
    // Two buttons of 430 within side paddings of 40 leave a gap of 980 - 80 - 860 = 40.
    layout::Row actions = bottom.AddRow(120, {.padding = {.left = 40, .right = 40}});
    engine::Button* exportButton = theme::MakeSecondaryButton(window, "ExportButton");
    actions.Add(exportButton, {430, 120});
    Localize(exportButton, "saves.export");
    engine::Button* importButton = theme::MakeSecondaryButton(window, "ImportButton");
    actions.AddRight(importButton, {430, 120});

    // The overlay is already inactive at this point, so the fields below are set before the
    // controller is first shown.
    auto* controller = overlay->AddComponent<SavesPanelController>();
    controller->_content = view.content;
    controller->_message = message;
    controller->_empty = empty;
    // The import button gets no caption here: its label goes to the controller, whose ToggleImport
    // the button calls.
    controller->_importLabel = importButton->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Ref<SavesPanelController> ref(controller);
    exportButton->onClick.AddListener([ref] {
        if (ref) ref->Export();
    });
    importButton->onClick.AddListener([ref] {
        if (ref) ref->ToggleImport();
    });
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (overlayRef) overlayRef->SetActive(false);
    });
    BuildConfirmPanel(overlay, controller);
    return overlay;
}
