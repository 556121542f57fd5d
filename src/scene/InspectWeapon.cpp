#include "scene/InspectWeapon.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/customization/ClickBlock.h"
#include "game/customization/InspectWeapon.h"
#include "game/customization/LoadWeaponCustomization.h"
#include "game/customization/SetCustomElement.h"
#include "game/opening/WinPanelController.h"
#include "game/ui/PanelController.h"
#include "scene/DropResultBar.h"
#include "scene/InspectWeaponModels.h"
#include "scene/Layout.h"
#include "scene/Theme.h"
#include "scene/WideArrangement.h"
#include "scene/WideInspectView.h"

#include <cmath>

namespace {

using engine::GameObject;

// The inspect camera's view: a narrow lens, so the model fills the portrait screen without distortion.
constexpr float kInspectFov = 30.0f;
constexpr float kBackdropDistance = 12.0f;
// Where the stage sits below the overlay, away from the result screen's stage.
const glm::vec3 kStageOffset{0.0f, 0.0f, -60.0f};

glm::vec2 ViewSize(float distance, float fov) {
    float h = 2.0f * distance * std::tan(glm::radians(fov / 2.0f));
    return {h * 1080.0f / 1920.0f, h};
}

engine::Text* RowLabel(GameObject* row, const std::string& name, int size, const engine::Color& color) {
    engine::Text* label = theme::MakeLabel(row, name, "", size);
    label->color = color;
    label->wrap = false;
    label->rectTransform()->sizeDelta = {10, 90};
    return label;
}

// A line over the bottom of the view saying what to do while placing; hidden until a placement starts.
GameObject* PlacementHint(GameObject* root, const char* name, const char* key) {
    engine::Text* hint = theme::MakeLabel(root, name, "", theme::kBodySize);
    hint->color = theme::kTextDim;
    layout::Pin(hint, {0.5f, 0.0f}, {1000, 90}, {0, 270});
    Localize(hint, key);
    hint->gameObject()->SetActive(false);
    return hint->gameObject();
}

// On a landscape screen the model (or its picture) takes the part at the left and the labels, the tier's
// sweep and a drop's buttons a column at the right edge.
void ArrangeWide(GameObject* root, engine::Camera* camera, engine::SpriteRenderer* backdrop,
                 engine::SpriteRenderer* band) {
    auto* view = root->AddComponent<WideInspectView>();
    view->camera = camera;
    view->backdrop = backdrop;
    view->band = band;
    view->backdropDistance = kBackdropDistance;
    auto* wide = root->AddComponent<WideArrangement>();
    constexpr float kWidth = WideInspectView::kColumnWidth, kMargin = WideInspectView::kColumnMargin;
    const float column = -(kMargin + kWidth / 2); // the column's centre, from the right edge
    auto inColumn = [&](const char* path) {
        GameObject* part = root->Find(path);
        if (!part) return;
        engine::RectTransform* rt = part->rectTransform();
        wide->Add(rt, {{1.0f, rt->anchorMin.y}, rt->pivot, {column, rt->anchoredPosition.y}, rt->sizeDelta});
    };
    inColumn("WeaponText");
    inColumn("Horiz");
    inColumn("RevealBand");
    // The drop's buttons keep their places at the foot of the column, as they had at the screen's foot.
    wide->Add(root->Find("ResultBar")->rectTransform(),
              {{1.0f, 0.0f}, {1.0f, 0.0f}, {-kMargin, 0.0f}, {kWidth, 0.0f}, {1.0f, 1.0f}});
    engine::RectTransform* picture = root->Find("WeaponImage")->rectTransform();
    wide->Add(picture, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-(kWidth + kMargin) / 2, 40.0f}, picture->sizeDelta});
}

} // namespace

GameObject* BuildInspectWeapon(GameObject* canvas) {
    scene::RegisterModelTemplates();
    GameObject* root = engine::ui::MakeObject(canvas, "InspectWeapon");
    root->rectTransform()->Stretch();
    // Its own layer, so it stays visible while the canvas's camera is off.
    auto* layer = root->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 10;
    // Catches every tap that no control takes, so nothing below reacts while the model is turned.
    engine::Image* blocker = engine::ui::MakeImage(root, "Blocker", engine::Color::clear());
    blocker->rectTransform()->Stretch();

    auto* inspect = root->AddComponent<WeaponCustomization::InspectWeapon>();
    auto* loader = root->AddComponent<WeaponCustomization::LoadWeaponCustomization>();
    loader->prefab = engine::PrefabAt(scene::kBaseDecalsTemplate);
    loader->stickerMaterial = scene::StickerMaterial();
    inspect->loadWeaponCustomization = loader;
    // The placement sits above the model container, so the anchors it looks for are the model's.
    auto* placement = root->AddComponent<WeaponCustomization::SetCustomElement>();
    placement->prefab = engine::PrefabAt(scene::kPlacementDecalsTemplate);
    placement->decalMaterial = scene::PlacementDecalMaterial();
    inspect->setCustomElement = placement;
    inspect->_mainWeaponMaterial = scene::WeaponModelMaterial();

    // The 3D stage: the camera carries the backdrop and the rarity band, so they fill its view at any
    // distance.
    GameObject* stage = root->CreateChild("Stage", false);
    stage->transform()->SetLocalPosition(kStageOffset);
    GameObject* cameraObject = stage->CreateChild("InspectCamera", false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kInspectFov;
    camera->depth = 1;
    camera->backgroundColor = theme::kBackground;
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, 3.9f});
    inspect->InspectCamera = cameraObject;
    placement->camera = camera;
    glm::vec2 view = ViewSize(kBackdropDistance, kInspectFov);
    auto* bg = cameraObject->CreateChild("BgImage", false)->AddComponent<engine::SpriteRenderer>();
    bg->size = view * 1.02f;
    bg->color = {0.55f, 0.55f, 0.6f, 1.0f}; // dimmed, so the lit model stands out
    bg->transform()->SetLocalPosition({0.0f, 0.0f, -kBackdropDistance});
    inspect->_bgImage = bg;
    auto* band = cameraObject->CreateChild("GradBg", false)->AddComponent<engine::SpriteRenderer>();
    band->size = {view.x * 1.02f, view.y * 0.11f};
    band->sortingOrder = 1;
    band->transform()->SetLocalPosition({0.0f, view.y * 0.335f, -kBackdropDistance + 0.05f});
    inspect->_gradBg = band;
    GameObject* container = stage->CreateChild("MainContainer", false);
    inspect->_mainContainer = container->transform();

    // The labels: the item's name, and below it the row with the collection logo, tier and collection.
    layout::Column labels(root, {.padding = {.top = 120}});
    engine::Text* name = theme::MakeLabel(root, "WeaponText", "", theme::kHeadingSize);
    name->bold = true;
    labels.Add(name, {1000, 150});
    inspect->_weaponText = name;
    GameObject* row = engine::ui::MakeObject(root, "Horiz");
    labels.Add(row, {1040, 110});
    auto* horiz = row->AddComponent<engine::HorizontalLayoutGroup>();
    horiz->spacing = 28;
    horiz->childAlignment = engine::TextAnchor::MiddleCenter;
    horiz->childControlWidth = true;
    inspect->_horiz = horiz;
    engine::Image* logo = engine::ui::MakeImage(row, "CollectionImage", engine::Color::white());
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    logo->rectTransform()->sizeDelta = {96, 96};
    logo->gameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = 96;
    inspect->_collectionImage = logo;
    inspect->_rarityText = RowLabel(row, "RarityText", theme::kHeadingSize, theme::kText);
    inspect->_collectionText = RowLabel(row, "CollectionText", theme::kBodySize, theme::kText);

    engine::Image* picture = engine::ui::MakeImage(root, "WeaponImage", engine::Color::white());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    layout::Pin(picture, {0.5f, 0.5f}, {900, 680}, {0, 40});
    picture->gameObject()->SetActive(false);
    inspect->_weaponImage = picture;

    engine::Button* back = theme::MakeIconButton(root, "BackButton", theme::sprites::kIconBack, 150);
    layout::Pin(back, {0.0f, 0.0f}, {150, 150}, {theme::kMargin, 90});
    back->gameObject()->AddComponent<Utils::ClickBlock>(); // a press here never moves the sticker
    inspect->_backButton = back;
    engine::Button* apply = theme::MakePrimaryButton(root, "ApplyButton", "");
    layout::Pin(apply, {0.5f, 0.0f}, {560, theme::kButtonHeight}, {60, 95}); // clear of the back button
    Localize(apply, "inspect.apply");
    apply->gameObject()->SetActive(false);
    apply->gameObject()->AddComponent<Utils::ClickBlock>();
    inspect->_applyButton = apply;
    placement->_stickerHint = PlacementHint(root, "StickerHint", "inspect.sticker_hint");
    placement->_charmHint = PlacementHint(root, "CharmHint", "inspect.charm_hint");
    placement->_offModelHint = PlacementHint(root, "OffModelHint", "inspect.sticker_off_model");
    // A drop's tier sweeps in over the rarity band of the backdrop, under the labels.
    GameObject* sweep = engine::ui::MakeObject(root, "RevealBand");
    layout::Pin(sweep, {0.5f, 1.0f}, {1080, 212}, {0, 212});
    sweep->SetSiblingIndex(1);
    BuildDropResultBar(root, back, sweep);
    ArrangeWide(root, camera, bg, band);
    inspect->_wideColumn = WideInspectView::kColumnWidth + WideInspectView::kColumnMargin;

    if (auto* hub = canvas->GetComponent<PanelController>()) hub->InspectWeapon = inspect;
    return root;
}

void BuildMainCamera(engine::World& world, GameObject* canvas) {
    auto cameraRoot = GameObject::Create("Main Camera");
    auto* camera = cameraRoot->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->fieldOfView = kInspectFov;
    camera->backgroundColor = theme::kBackground;
    GameObject* cameraObject = world.Add(std::move(cameraRoot));

    auto lightRoot = GameObject::Create("Directional Light");
    auto* light = lightRoot->AddComponent<engine::Light>();
    light->intensity = 1.15f;
    lightRoot->transform()->SetLocalEulerAngles({-35.0f, -30.0f, 0.0f});
    world.Add(std::move(lightRoot));

    if (auto* layer = canvas->GetComponent<engine::Canvas>()) layer->worldCamera = camera;
    if (GameObject* overlay = canvas->Find("InspectWeapon"))
        if (auto* inspect = overlay->GetComponent<WeaponCustomization::InspectWeapon>())
            inspect->mainCamera = cameraObject;
    // The result screen's model sits in front of this camera.
    if (GameObject* win = canvas->Find("WinPanel"))
        if (auto* controller = win->GetComponent<WinPanelController>();
            controller && controller->_mainContainer) {
            glm::vec3 target = controller->_mainContainer->position();
            cameraObject->transform()->SetPosition(target + glm::vec3(0.0f, 0.0f, 6.0f));
            // A resize moves the screen's middle, and the stages with it; the camera stays in front of them.
            auto* keep = cameraObject->AddComponent<KeepOffset>();
            keep->target = controller->_mainContainer;
            keep->offset = {0.0f, 0.0f, 6.0f};
        }
}
