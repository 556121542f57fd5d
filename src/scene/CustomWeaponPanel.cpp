/*
 * Assembles the screen on which a sticker or charm is applied to a weapon, and connects its
 * controller to the widgets it drives. The tile template is registered first, then the fixed
 * header is laid out, and the scrolling grid takes the height left below it. The last step links
 * controller and hub in both directions, which is why the hub's inspect screen must already be set
 * when this runs.
 */
#include "scene/CustomWeaponPanel.h"

#include "engine/core/Transform.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Locale.h"
#include "game/customization/WeaponCustomizationSystem.h"
#include "game/ui/PanelController.h"
#include "scene/CustomItemTemplate.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr float kHeaderHeight = 220.0f;
} // namespace

GameObject* BuildCustomWeaponPanel(GameObject* canvas) {
    scene::RegisterCustomItemTemplate();
    GameObject* panel = theme::MakePanel(canvas, "CustomWeaponPanel", "");
    Localize(theme::PanelTitle(panel), "custom_weapon.title");
    auto* system = panel->AddComponent<WeaponCustomization::WeaponCustomizationSystem>();
    system->_raycaster = panel->AddComponent<engine::CanvasGroup>();
    // The back button's listener holds this checked reference instead of the raw pointer, so a
    // click after the component is gone does nothing.
    engine::Ref<WeaponCustomization::WeaponCustomizationSystem> ref(system);
    theme::MakeBackButton(panel)->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });

    // Under the top bar: what is being applied and what to do, then the weapons that can take it.
    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 16}, .spacing = 20});
    Image* header = theme::MakeCard(panel, "Header");
    header->raycastTarget = false;
    column.Add(header, {1032, kHeaderHeight});
    Image* picture = ui::MakeImage(header->gameObject(), "CustomWeaponImage", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    Text* name = ui::MakeText(header->gameObject(), "CustomWeaponName", "", theme::kHeadingSize - 6,
                              TextAnchor::MiddleLeft, theme::kText);
    name->bold = true;
    Text* hint = ui::MakeText(header->gameObject(), "HintText", "", theme::kSmallSize, TextAnchor::MiddleLeft,
                              theme::kTextDim);
    Localize(hint, "custom_weapon.hint");
    // The picture covers 24 to 204 from the left. The texts are 770 wide and end 30 from the right
    // of a 1032 card, so they start at 232 and leave a gap of 28.
    layout::Pin(picture, {0, 0.5f}, {180, 180}, {24, 0});
    layout::Column texts(header->gameObject(), {.padding = {.top = 34, .right = 30}, .spacing = 8});
    texts.Add(name, {770, 80}, layout::Align::Right);
    texts.Add(hint, {770, 70}, layout::Align::Right);
    system->_customWeaponImage = picture;
    system->_customWeaponName = name;

    ui::ScrollView view = ui::MakeScrollView(panel, "ScrollRect", true);
    // The top inset is taken from the column's extent, so the header has to be added before this
    // line or the list would slide under it.
    view.root->rectTransform()->Stretch(24, 24, 24, column.extent() + 20);
    // Only the rows in view are switched on, so a long list costs each frame what a screenful costs.
    auto* grid = view.content->gameObject()->AddComponent<InventoryGrid>();
    // The cell uses the tile template's own size constants, so the two can't drift apart. Three
    // columns need 3 * 328 + 2 * 16 = 1016 units of width.
    grid->cellSize = {scene::kCustomItemWidth, scene::kCustomItemHeight};
    grid->spacing = {16, 16};
    grid->columns = 3;
    grid->growColumns = true;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 12;
    grid->padding.bottom = 24;
    grid->viewport = view.viewport;
    system->_grid = grid;
    system->_content = view.content;

    // A canvas without a hub still gets the panel, only unlinked. The inspect screen is copied
    // once, here, so setting it on the hub later would not reach the system.
    if (auto* hub = canvas->GetComponent<PanelController>()) {
        hub->WeaponCustomizationSystem = system;
        system->InspectWeapon = hub->InspectWeapon;
    }
    return panel;
}
