/*
 * Fills a world with a demonstration scene: a lit cube carrying decals on a turntable, and a
 * canvas of widgets above and below it. The code-made pictures are registered first, because the
 * stage and the widgets both look them up by name while they are being built. The event system,
 * the stage and the canvas follow, and each builder hangs its objects under a root it is given or
 * adds to the world. The only game data read is the catalogue, whose weapons become the rows of
 * the scroll view.
 */
#include "scene/showcase/Showcase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/data/CatalogueLookup.h"
#include "scene/showcase/Turntable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace scene {
namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// The last byte is the opacity: E6 is 230 of 255, so the panel is about 90 % opaque.
const Color kPanel = Color::FromHex(0x1B2230E6);
// One weapon of each tier, from the most common to the rarest.
constexpr int kShownWeapons[] = {1, 6, 10, 13, 16, 201, 152, 190};
// The title's rich text in BuildWidgets spells this colour out as FFAD41, so a change here needs
// the same change there.
const Color kAccent = Color::FromHex(0xFFAD41FF);

// The shown weapons' names in their tier's colour, as the catalogue has them; an id it lacks is left out.
std::vector<std::string> CatalogueRows() {
    std::vector<std::string> rows;
    // Rows keep the order of kShownWeapons, so the tiers run from common to rare without any
    // sorting.
    for (int id : kShownWeapons) {
        const Weapon* weapon = FindWeaponById(id);
        if (!weapon) {
            engine::Debug::LogWarning("Showcase: the catalogue has no weapon " + std::to_string(id) +
                                      "; row left out");
            continue;
        }
        // A weapon without a tier still gets a row, with its bare name in the text's own colour.
        const Rarity* tier = DisplayTier(*weapon);
        if (!tier) {
            rows.push_back(weapon->weaponName);
            continue;
        }
        // Six hex digits and the closing zero take seven of the eight bytes; the clamp below keeps
        // each channel to two digits.
        char hex[8];
        // Maps 0..1 to 0..255 with rounding: 0.5 gives 127.5, then 128, printed as 80. Without the
        // clamp a channel of 1.2 would give 306, printed as the three digits 132, and spoil the
        // colour tag.
        auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(tier->chanceColor.r),
                      channel(tier->chanceColor.g), channel(tier->chanceColor.b));
        rows.push_back("<color=#" + std::string(hex) + ">" + weapon->weaponName + "</color>");
    }
    return rows;
}

// Makes a white text hung from its parent's top-left corner. Anchor and pivot are both that
// corner, so the offset leads to the box's own top-left corner, and y is negative going down: {40,
// -130} is 40 in and 130 below the top.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size,
                    glm::vec2 at, glm::vec2 box, TextAnchor align = TextAnchor::MiddleLeft) {
    auto* t = engine::ui::MakeText(parent, name, text, size, align, Color::white());
    t->rectTransform()->Place({0, 1}, box, at);
    t->rectTransform()->pivot = {0, 1};
    return t;
}

void BuildStage(engine::World& world) {
    GameObject* stage = world.Add(GameObject::Create("Stage"));
    GameObject* camObj = stage->CreateChild("Camera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->fieldOfView = 40.0f;
    camera->backgroundColor = Color::FromHex(0x0E1118FF);
    // The camera stands on the positive z side and sees the model at z 0 with the backdrop behind
    // it at -2. At 5 units with a 40 degree view the visible height is 2 * 5 * tan(20°), about
    // 3.6, so the model's y of 0.8 lifts it into the upper half, over the panel of controls.
    camObj->transform()->SetLocalPosition({0, 0, 5.0f});

    GameObject* lightObj = stage->CreateChild("Light");
    auto* light = lightObj->AddComponent<engine::Light>();
    light->intensity = 1.1f;
    lightObj->transform()->SetLocalEulerAngles({-35, 30, 0});

    GameObject* backdrop = stage->CreateChild("Backdrop");
    auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteAt("Showcase/banner");
    sprite->size = {4.5f, 1.5f};
    sprite->color = {0.5f, 0.5f, 0.6f, 1.0f};
    backdrop->transform()->SetLocalPosition({0, 0.8f, -2.0f});

    GameObject* model = stage->CreateChild("Model");
    model->transform()->SetLocalPosition({0, 0.8f, 0});
    model->transform()->SetLocalEulerAngles({18, 0, 0});
    // The mesh has an object of its own so that its 0.9 scale stays off the model's other
    // children. The decals are placed in the unscaled space of Model, where the cube's faces lie
    // at 0.45 from the middle.
    GameObject* body = model->CreateChild("Body");
    auto material = std::make_shared<engine::Material>("Standard", "main_material");
    material->SetTexture("_MainTex", engine::TextureAt("Showcase/albedo"));
    material->SetTexture("_BumpMap", engine::TextureAt("Showcase/normal"));
    material->EnableKeyword("_NORMALMAP");
    material->SetFloat("_Metallic", 0.3f);
    material->SetFloat("_Glossiness", 0.7f);
    body->AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), material);
    body->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    // The turntable sits on Model and not on Body, so the decals, which are Body's siblings, turn
    // along with the cube.
    model->AddComponent<Turntable>()->degreesPerSecond = 25.0f;

    // Two stickers on the front face and one on the side, projected onto the cube and turning with it.
    struct Sticker {
        // Position and angles are relative to Model; a sticker on another face needs both the 0.45
        // offset along that axis and a turn to face it, as the third one has with x -0.45 and -90
        // degrees about y.
        const char* picture;
        glm::vec3 at, euler;
        float size;
    };
    const Sticker stickers[] = {{"Showcase/sticker", {-0.15f, 0.12f, 0.45f}, {0, 0, 0}, 0.32f},
                                {"Showcase/sticker2", {0.17f, -0.2f, 0.45f}, {0, 0, 15}, 0.28f},
                                {"Showcase/sticker", {-0.45f, 0.0f, 0.0f}, {0, -90, 0}, 0.3f}};
    int i = 0;
    for (const auto& s : stickers) {
        GameObject* d = model->CreateChild("Decal" + std::to_string(i++));
        auto* decal = d->AddComponent<engine::Decal>();
        // Each decal has its own material because the picture is set on the material; a shared one
        // would show the last picture on all of them.
        auto m = std::make_shared<engine::Material>("Decal");
        m->SetMainTexture(engine::TextureAt(s.picture));
        decal->SetMaterial(m);
        decal->size = {s.size, s.size, 0.2f};
        d->transform()->SetLocalPosition(s.at);
        d->transform()->SetLocalEulerAngles(s.euler);
    }
}

void BuildWidgets(GameObject* canvas) {
    using namespace engine::ui;
    auto* title = Label(canvas, "Title", "<b>Ironvale</b> <color=#FFAD41>widget showcase</color>", 64,
                        {40, -40}, {1000, 90});
    title->alignment = TextAnchor::MiddleCenter;
    // The same Cyrillic sample in every language, since it shows that the font draws Cyrillic rich text.
    Label(canvas, "Cyrillic", Tr("showcase.cyrillic_sample"), 44, {40, -130}, {1000, 120})->alignment =
        TextAnchor::UpperCenter;

    // The lower half: a panel of controls under the 3D stage; children are placed by their top-left corner.
    auto* panel = MakeImage(canvas, "Panel", kPanel, engine::SpriteAt("Showcase/tile"));
    panel->rectTransform()->Place({0.5f, 0}, {1040, 1040}, {0, 40});
    GameObject* p = panel->gameObject();
    // Places a widget by its top-left corner in the panel's 1040 by 1040 square. The lowest one,
    // the scroll view, starts at -580 and is 430 high, so it ends at -1010 and leaves the same
    // margin of 30 as at the sides.
    auto at = [](engine::Component* c, glm::vec2 topLeft, glm::vec2 size) {
        c->rectTransform()->Place({0, 1}, size, topLeft);
    };

    auto* open = MakeButton(p, "OpenButton", "Open", kAccent);
    open->GetComponent<engine::Image>()->sprite = engine::SpriteAt("Showcase/tile");
    at(open, {30, -30}, {300, 110});
    auto* sell = MakeButton(p, "SellButton", "<b>Sell</b> 120 G", Color::FromHex(0x5FD17AFF));
    sell->GetComponent<engine::Image>()->sprite = engine::SpriteAt("Showcase/tile");
    at(sell, {350, -30}, {300, 110});
    at(MakeToggle(p, "SoundToggle", true), {690, -45}, {80, 80});
    // The position and box given to Label are placeholders, replaced at once by the outer call.
    at(Label(p, "ToggleLabel", "Sound", 40, {0, 0}, {10, 10}), {790, -45}, {220, 80});

    auto* slider = MakeSlider(p, "VolumeSlider");
    at(slider, {30, -175}, {620, 40});
    slider->SetValue(0.4f);
    auto* field = MakeInputField(p, "NicknameField", Tr("showcase.nickname_placeholder"));
    at(field, {30, -250}, {620, 90});
    field->SetTextWithoutNotify(Tr("showcase.nickname_sample"));

    // A horizontal fill bar, a radial timer and a picture kept at its aspect.
    auto* barBack = MakeImage(p, "BarBack", Color::FromHex(0x30384AFF));
    at(barBack, {30, -370}, {620, 36});
    auto* bar = MakeImage(barBack->gameObject(), "Fill", Color::FromHex(0x3FA7FFFF));
    // The fill covers the whole back and is cut by its fill amount, not by its width: 0.65 of 620
    // shows 403.
    bar->rectTransform()->Stretch();
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.65f);
    auto* radial = MakeImage(p, "Timer", kAccent, engine::SpriteAt("Showcase/tile"));
    at(radial, {700, -160}, {180, 180});
    radial->type = engine::Image::Type::Filled;
    radial->fillMethod = engine::Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->SetFillAmount(0.7f);
    auto* banner = MakeImage(p, "Banner", Color::white(), engine::SpriteAt("Showcase/banner"));
    at(banner, {30, -430}, {620, 120});
    banner->preserveAspect = true;

    // A vertical scroll view of tiles, clipped to its viewport: the last rows lie below its edge.
    ScrollView view = MakeScrollView(p, "ItemScroll");
    at(view.root->GetComponent<engine::Image>(), {30, -580}, {980, 430});
    view.root->GetComponent<engine::Image>()->color = Color::FromHex(0x0B0F17FF);
    // The layout group stacks the rows, so each row below sets only its size and no position.
    auto* layout = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = TextAnchor::UpperCenter;
    int n = 0;
    for (const std::string& name : CatalogueRows()) {
        auto* row = MakeImage(view.content->gameObject(), "Row", Color::FromHex(0x263046FF),
                              engine::SpriteAt("Showcase/tile"));
        // Eight rows of 84 with gaps of 8 need 728, more than the viewport's 430, so the list has
        // something to scroll: four rows show whole and the fifth in part.
        row->rectTransform()->sizeDelta = {960, 84};
        // The number counts rows actually added, so an id missing from the catalogue leaves no gap
        // in the numbering.
        auto* t = MakeText(row->gameObject(), "Text", std::to_string(++n) + ". " + name, 36,
                           TextAnchor::MiddleLeft);
        t->rectTransform()->Stretch(24, 0, 24, 0);
    }
}
} // namespace

void BuildShowcase(engine::World& world) {
    RegisterShowcasePictures();
    engine::EventSystem::Ensure(world);
    BuildStage(world);
    GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
    BuildWidgets(canvas);
}

} // namespace scene
