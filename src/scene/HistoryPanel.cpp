/*
 * Builds the history screen as a child of the profile panel and returns it switched off. A row
 * template is registered first, under the key the controller declares. Then come the title and
 * back button, a bar with two filter buttons and a count, the list, and a text for the empty
 * state. The controller is attached early because the filter buttons call it, and its widget
 * pointers are filled in at the end, so nothing should call it in between.
 */
#include "scene/HistoryPanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/stats/HistoryPanelController.h"
#include "game/stats/HistoryRowItem.h"
#include "scene/Layout.h"
#include "scene/ScreenLayout.h"
#include "scene/Theme.h"

using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// Shared by the row template, the filter bar and the list's cells, so a change here keeps the
// three in step.
constexpr float kRowWidth = 1000.0f;
constexpr float kRowHeight = 150.0f;

// Builds one blank row that belongs to no parent; the caller owns it. Pictures and texts start
// empty and are reached through the HistoryRowItem on the root, whose pointers refer to children
// of that same root.
std::unique_ptr<GameObject> BuildHistoryRow() {
    auto root = GameObject::Create("historyRow", true);
    root->rectTransform()->sizeDelta = {kRowWidth, kRowHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    // Neither the card nor its images take the pointer, so a drag that starts on them can reach
    // the list behind.
    card->raycastTarget = false;

    Image* rarity = ui::MakeImage(root.get(), "Rarity", engine::Color::white());
    rarity->raycastTarget = false;
    rarity->rectTransform()->Place({0, 0.5f}, {10, kRowHeight - 24}, {10, 0});
    Image* picture = ui::MakeImage(root.get(), "Picture", engine::Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    picture->rectTransform()->Place({0, 0.5f}, {170, 120}, {30, 0});

    Text* name = ui::MakeText(root.get(), "Name", "", 34, TextAnchor::MiddleLeft, theme::kText);
    name->bold = true;
    name->wrap = false;
    // The two text lines share the 150 height: the name covers 14 to 78 from the top, and the
    // source, 56 high and 14 above the foot, covers 80 to 136.
    name->rectTransform()->Place({0, 1}, {520, 64}, {220, -14});
    Text* source = ui::MakeText(root.get(), "Source", "", 28, TextAnchor::MiddleLeft, theme::kTextDim);
    source->rectTransform()->Place({0, 0}, {520, 56}, {220, 14});
    Text* value = ui::MakeText(root.get(), "Value", "", 34, TextAnchor::MiddleRight, theme::kAccent);
    value->bold = true;
    value->rectTransform()->Place({1, 1}, {250, 64}, {-24, -14});
    Text* date = ui::MakeText(root.get(), "Date", "", 24, TextAnchor::MiddleRight, theme::kTextDim);
    date->rectTransform()->Place({1, 0}, {250, 56}, {-24, 14});

    auto* item = root->AddComponent<HistoryRowItem>();
    item->_picture = picture;
    item->_rarity = rarity;
    item->_name = name;
    item->_source = source;
    item->_value = value;
    item->_date = date;
    return root;
}

} // namespace

GameObject* BuildHistoryPanel(GameObject* profilePanel) {
    engine::Resources::RegisterTemplate(HistoryPanelController::kRowTemplate,
                                        [] { return BuildHistoryRow(); });

    GameObject* panel = theme::MakePanel(profilePanel, "HistoryPanel");
    Localize(theme::PanelTitle(panel), "history.title");
    // The listeners hold a Ref and test it before use, so a click after the panel is gone does
    // nothing.
    engine::Ref<GameObject> panelRef(panel);
    theme::MakeBackButton(panel)->onClick.AddListener([panelRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (panelRef) panelRef->SetActive(false);
    });
    auto* controller = panel->AddComponent<HistoryPanelController>();
    engine::Ref<HistoryPanelController> ref(controller);

    // Under the top bar: the two filters and the count, then the list to the foot of the screen.
    GameObject* filters = ui::MakeObject(panel, "Filters");
    // The bar starts 20 under the top bar and is 120 high, so it ends at kTopBarHeight + 140; the
    // list below starts at + 160.
    layout::Pin(filters, {0.5f, 1}, {kRowWidth, 120}, {0, theme::kTopBarHeight + 20});
    layout::Column filterColumn(filters);
    // The widths must fit kRowWidth: 430 + 20 + 330 = 780 for the filters, and the count takes 200
    // at the right, which leaves a gap of 20.
    layout::Row row = filterColumn.AddRow(110, {.spacing = 20});
    engine::Button* containers = theme::MakeSecondaryButton(filters, "ContainerFilter");
    row.Add(containers, {430, 110});
    engine::Button* tiers = theme::MakeSecondaryButton(filters, "RarityFilter");
    row.Add(tiers, {330, 110});
    Text* count = ui::MakeText(filters, "Count", "", 28, TextAnchor::MiddleRight, theme::kTextDim);
    row.AddRight(count, {200, 110});
    for (engine::Button* b : {containers, tiers})
        if (auto* label = b->gameObject()->Find("Text")) label->GetComponent<Text>()->fontSize = 30;
    containers->onClick.AddListener([ref] {
        if (ref) ref->NextContainer();
    });
    tiers->onClick.AddListener([ref] {
        if (ref) ref->NextRarity();
    });

    // On a 1080 wide screen the side insets leave 1080 - 40 - 40 = 1000, exactly one row's width.
    ui::ScrollView view = layout::VirtualRows(
        panel, "List", {.left = 40, .top = theme::kTopBarHeight + 160, .right = 40, .bottom = 30},
        {kRowWidth, kRowHeight}, {.spacing = 12, .top = 6, .bottom = 20});

    Text* empty =
        ui::MakeText(panel, "Empty", "", theme::kBodySize, TextAnchor::MiddleCenter, theme::kTextDim);
    layout::Pin(empty, {0.5f, 0.5f}, {kRowWidth - 80, 240});
    empty->gameObject()->SetActive(false);

    // The list's content object must already carry an InventoryGrid, which the controller gets
    // along with the content itself.
    controller->_content = view.content->gameObject();
    controller->_grid = view.content->gameObject()->GetComponent<InventoryGrid>();
    controller->_containerText = containers->gameObject()->Find("Text")->GetComponent<Text>();
    controller->_rarityText = tiers->gameObject()->Find("Text")->GetComponent<Text>();
    controller->_countText = count;
    controller->_emptyText = empty;
    panel->SetActive(false);
    return panel;
}
