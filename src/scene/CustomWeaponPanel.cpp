#include "scene/CustomWeaponPanel.h"

#include "engine/core/Transform.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/customization/WeaponCustomizationSystem.h"
#include "game/ui/PanelController.h"
#include "scene/CustomItemTemplate.h"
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
    GameObject* panel = theme::MakePanel(canvas, "CustomWeaponPanel", "Choose a weapon");
    theme::Localize(theme::PanelTitle(panel), "Choose a weapon", "Выберите оружие", "Оберіть зброю");
    auto* system = panel->AddComponent<WeaponCustomization::WeaponCustomizationSystem>();
    system->_raycaster = panel->AddComponent<engine::CanvasGroup>();
    engine::Ref<WeaponCustomization::WeaponCustomizationSystem> ref(system);
    theme::MakeBackButton(panel)->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });

    // The header: what is being applied, and what to do.
    Image* header = ui::MakeImage(panel, "Header", theme::kSurface, theme::sprites::kCard);
    header->raycastTarget = false;
    header->rectTransform()->Place({0.5f, 1}, {1032, kHeaderHeight}, {0, -theme::kTopBarHeight - 16});
    Image* picture = ui::MakeImage(header->gameObject(), "CustomWeaponImage", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    picture->rectTransform()->Place({0, 0.5f}, {180, 180}, {24, 0});
    Text* name = ui::MakeText(header->gameObject(), "CustomWeaponName", "", theme::kHeadingSize - 6,
                              TextAnchor::MiddleLeft, theme::kText);
    name->bold = true;
    name->rectTransform()->Stretch(230, 100, 30, 20);
    Text* hint = ui::MakeText(header->gameObject(), "HintText", "", theme::kSmallSize, TextAnchor::MiddleLeft,
                              theme::kTextDim);
    hint->rectTransform()->Stretch(230, 20, 30, 110);
    theme::Localize(hint, "Tap a weapon to place it on the model",
                    "Нажмите на оружие, чтобы разместить предмет",
                    "Натисніть на зброю, щоб розмістити предмет");
    system->_customWeaponImage = picture;
    system->_customWeaponName = name;

    ui::ScrollView view = ui::MakeScrollView(panel, "ScrollRect", true);
    view.root->rectTransform()->Stretch(24, 24, 24, theme::kTopBarHeight + kHeaderHeight + 40);
    auto* grid = view.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {scene::kCustomItemWidth, scene::kCustomItemHeight};
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 12;
    grid->padding.bottom = 24;
    system->_content = view.content;

    if (auto* hub = canvas->GetComponent<PanelController>()) {
        hub->WeaponCustomizationSystem = system;
        system->InspectWeapon = hub->InspectWeapon;
    }
    return panel;
}
