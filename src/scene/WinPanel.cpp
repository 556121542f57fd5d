#include "scene/WinPanel.h"

#include "engine/core/Transform.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/opening/WinPanelController.h"
#include "game/services/Interstitial.h"
#include "game/ui/PanelController.h"
#include "scene/DropResultBar.h"
#include "scene/InspectWeaponModels.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;

// The model stage lies in front of the main camera, scaled so the models' size factors fit the screen.
constexpr float kStageScale = 0.25f;
const glm::vec3 kStageOffset{0.0f, -0.05f, 30.0f};
} // namespace

GameObject* BuildWinPanel(GameObject* canvas) {
    GameObject* root = engine::ui::MakeObject(canvas, "WinPanel");
    root->rectTransform()->Stretch();
    auto* win = root->AddComponent<WinPanelController>();
    win->_mainWeaponMaterial = scene::WeaponModelMaterial();
    // The middle stays clear: the main camera's backdrop and the model show through it.

    engine::Image* card =
        engine::ui::MakeImage(root, "BgImage", engine::Color::white(), theme::sprites::kCard);
    layout::Pin(card, {0.5f, 1.0f}, {1000, 520}, {0, 60});
    card->raycastTarget = false;
    win->_bgImage = card;
    // The card from the top: the collection's logo, the drop's name; its tier and collection along its foot.
    layout::Column column(card->gameObject(), {.padding = {.top = 30}, .spacing = 20});
    engine::Image* logo =
        engine::ui::MakeImage(card->gameObject(), "CollectionImage", engine::Color::white());
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    column.Add(logo, {150, 150});
    win->_collectionImage = logo;
    engine::Text* name = theme::MakeLabel(card->gameObject(), "WeaponText", "", theme::kHeadingSize);
    name->bold = true;
    name->wrap = false;
    column.Add(name, {960, 100});
    win->_weaponText = name;
    engine::Image* band = engine::ui::MakeImage(card->gameObject(), "GradBg", engine::Color::white());
    band->raycastTarget = false;
    layout::Pin(band, {0.5f, 0.0f}, {1000, 150}, {0, 30});
    win->_gradBg = band;
    GameObject* row = engine::ui::MakeObject(band->gameObject(), "Horiz");
    row->rectTransform()->Stretch(20, 0, 20, 0);
    auto* horiz = row->AddComponent<engine::HorizontalLayoutGroup>();
    horiz->spacing = 30;
    horiz->childAlignment = engine::TextAnchor::MiddleCenter;
    horiz->childControlWidth = true;
    win->_horiz = horiz;
    for (const char* field : {"RarityText", "CollectionText"}) {
        engine::Text* label = theme::MakeLabel(row, field, "", theme::kBodySize);
        label->wrap = false;
        label->rectTransform()->sizeDelta = {10, 90};
        (std::string(field) == "RarityText" ? win->_rarityText : win->_collectionText) = label;
    }

    engine::Image* picture = engine::ui::MakeImage(root, "WeaponImage", engine::Color::white());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    layout::Pin(picture, {0.5f, 0.5f}, {900, 680}, {0, -60});
    win->_weaponImage = picture;

    engine::Image* hint = engine::ui::MakeImage(root, "RotIcon", engine::Color::white(),
                                                engine::SpriteAt("Sprites/Models/rotateHint"));
    hint->preserveAspect = true;
    hint->raycastTarget = false;

    win->_rotIcon = hint->gameObject();

    engine::Button* back = theme::MakePrimaryButton(root, "BackButton", "");
    // From the foot: the way on.
    layout::Column footer(root, {.padding = {.bottom = 110}, .spacing = 80, .from = layout::Edge::Bottom});
    footer.Add(back, {640, theme::kButtonHeight});
    // The turn hint sits beside the model, clear of a drop's buttons.
    layout::Pin(hint, {1.0f, 0.0f}, {120, 120}, {60, 600});
    LocalizedText* caption = Localize(back, "win.continue");
    win->_backButton = back;
    BuildDropResultBar(root, back, band->gameObject(), caption);

    GameObject* stage = root->CreateChild("Stage", false);
    stage->transform()->SetLocalPosition(kStageOffset);
    GameObject* container = stage->CreateChild("MainContainer", false);
    container->transform()->SetLocalScale(glm::vec3(kStageScale));
    win->_mainContainer = container->transform();

    // The interstitial pacing lives on the always-present canvas, so it hears every inspect closing.
    win->_inter = canvas->GetComponent<Interstitial>() ? canvas->GetComponent<Interstitial>()
                                                       : canvas->AddComponent<Interstitial>();
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_winController = win;
    return root;
}
