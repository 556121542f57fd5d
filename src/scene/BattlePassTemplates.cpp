/*
 * Builds the object trees for a reward-track level, a preview tile and a mission row, and
 * registers the three builders under the names held by RewardGenerator and MissionGenerator. Each
 * builder creates a root, adds its game component and stores pointers to the child widgets in that
 * component's fields. Texts and reward pictures start empty, because a tree carries only layout
 * and initial visibility. The root is returned as a unique_ptr, so whoever calls a builder owns
 * the whole tree.
 */
#include "scene/BattlePassTemplates.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/MissionGenerator.h"
#include "game/progression/MissionItem.h"
#include "game/progression/PreviewItemBattlePass.h"
#include "game/progression/RewardGenerator.h"
#include "game/progression/RewardItem.h"
#include "scene/Layout.h"
#include "scene/ProgressionArt.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;
namespace art = progression_art;

namespace {

const Color kGoldCard = Color::FromHex(0x3a2c12ff);
const Color kFreeCard = theme::kSurfaceRaised;

// A reward card: a tappable plate with the reward's picture, and a badge in its corner.
engine::Button* RewardCard(GameObject* parent, const char* name, Color color, const char* pictureName,
                           Image*& picture) {
    // The button is made with an empty caption, since the card shows a picture instead. That
    // picture goes back through the reference parameter, because BuildRewardItem has to store it
    // beside the button.
    engine::Button* card = ui::MakeButton(parent, name, "", color);
    card->GetComponent<Image>()->sprite = theme::sprites::kCard;
    picture = theme::MakePicture(card->gameObject(), pictureName);
    // An inset of 22 on each side of a 210-unit card leaves 166 units for the picture, so the
    // card's colour stays visible as a frame.
    picture->rectTransform()->Stretch(22, 22, 22, 22);
    return card;
}

// Pins a 64-unit mark near the card's top right corner and leaves it switched off. A new level
// therefore shows no check until other code activates the returned object.
GameObject* Badge(GameObject* card, const char* name, engine::Sprite sprite) {
    Image* badge = theme::MakePicture(card, name, sprite);
    layout::Pin(badge, {1, 1}, {64, 64}, {6, 6});
    badge->gameObject()->SetActive(false);
    return badge->gameObject();
}

std::unique_ptr<GameObject> BuildRewardItem() {
    auto root = GameObject::Create("rewardItem", true);
    // Along the 600-unit height the free card takes 10 to 220 from the top, the level disc 245 to
    // 355 and the gold card 380 to 590. That leaves 25 units on either side of the disc, so a
    // change to one size has to be balanced against the others.
    root->rectTransform()->sizeDelta = {230, 600};
    auto* item = root->AddComponent<RewardItem>();
    GameObject* go = root.get();
    Image* freePicture = nullptr;
    Image* goldPicture = nullptr;
    item->_freeButton = RewardCard(go, "FreeButton", kFreeCard, "FreePass", freePicture);
    layout::Pin(item->_freeButton, {0.5f, 1}, {210, 210}, {0, 10});
    item->_freePass = freePicture;
    item->_freePassCheck = Badge(item->_freeButton->gameObject(), "FreePassCheck", art::kCheck);

    Image* level = ui::MakeImage(go, "Level", theme::kSurface, theme::sprites::kRoundButton);
    level->raycastTarget = false;
    layout::Pin(level, {0.5f, 0.5f}, {110, 110});
    item->_levelText = ui::MakeText(level->gameObject(), "LevelText", "", theme::kBodySize,
                                    TextAnchor::MiddleCenter, theme::kText);
    item->_levelText->bold = true;
    item->_levelText->rectTransform()->Stretch();

    item->_goldButton = RewardCard(go, "GoldButton", kGoldCard, "GoldPass", goldPicture);
    layout::Pin(item->_goldButton, {0.5f, 0}, {210, 210}, {0, 10});
    item->_goldPass = goldPicture;
    item->_goldPassCheck = Badge(item->_goldButton->gameObject(), "GoldPassCheck", art::kCheck);
    // The lock is a half-transparent black wash with an icon, created after the picture and the
    // check so that it lies over both. Unlike the badges it is left switched on, so a new level
    // looks locked until the lock is hidden.
    GameObject* lock = ui::MakeImage(item->_goldButton->gameObject(), "GoldPassLock", Color{0, 0, 0, 0.55f},
                                     theme::sprites::kCard)
                           ->gameObject();
    // The wash covers the whole gold card. With raycasts off, a tap passes through it to
    // GoldButton, so a locked card can still be pressed.
    lock->GetComponent<Image>()->raycastTarget = false;
    lock->rectTransform()->Stretch();
    layout::Pin(theme::MakePicture(lock, "Icon", art::kLock), {0.5f, 0.5f}, {90, 90});
    item->_goldPassLock = lock;
    return root;
}

std::unique_ptr<GameObject> BuildPreviewItem() {
    auto root = GameObject::Create("previewItemBattlePass", true);
    root->rectTransform()->sizeDelta = {200, 230};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    auto* tile = root->AddComponent<PreviewItemBattlePass>();
    tile->_mainButton = root->AddComponent<engine::Button>();
    tile->_mainButton->targetGraphic = card;
    tile->_gradSprite = theme::MakePicture(root.get(), "GradSprite");
    // The glow is a background and has to fill its whole rectangle, so it may be stretched out of
    // its own proportions.
    tile->_gradSprite->preserveAspect = false;
    tile->_gradSprite->color = Color::clear(); // a case or box tile has no tier glow
    tile->_gradSprite->rectTransform()->Stretch(6, 60, 6, 6);
    tile->_weaponSprite = theme::MakePicture(root.get(), "WeaponSprite");
    // The bottom inset of 70 clears the name, whose 60-unit box starts 4 units up and ends at 64.
    // The picture gets 168 by 144 units of the 200 by 230 tile.
    tile->_weaponSprite->rectTransform()->Stretch(16, 70, 16, 16);
    tile->_weaponName =
        ui::MakeText(root.get(), "WeaponName", "", 22, TextAnchor::MiddleCenter, theme::kText);
    layout::Pin(tile->_weaponName, {0.5f, 0}, {190, 60}, {0, 4});
    return root;
}

std::unique_ptr<GameObject> BuildMissionItem() {
    auto root = GameObject::Create("missionItem", true);
    root->rectTransform()->sizeDelta = {980, 140};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    auto* item = root->AddComponent<MissionItem>();
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = card;
    // The listener holds a Ref rather than a bare pointer and tests it on each click, so a click
    // that finds no MissionItem does nothing.
    button->onClick.AddListener([ref = engine::Ref<MissionItem>(item)] {
        if (ref) ref->Execute();
    });
    GameObject* go = root.get();
    item->_missionText =
        ui::MakeText(go, "MissionText", "", theme::kSmallSize, TextAnchor::MiddleLeft, theme::kText);
    // Left to right, the text ends at 36 + 700 = 736, just short of the stars box, which begins at
    // 980 - 110 - 110 = 760. A wider text box would run under the star count.
    layout::Pin(item->_missionText, {0, 1}, {700, 64}, {36, 14});
    Image* track = ui::MakeImage(go, "ProgressBar", theme::kOutline, art::kBar);
    track->raycastTarget = false;
    layout::Pin(track, {0, 0}, {560, 22}, {36, 30});
    item->_progressFill = ui::MakeImage(track->gameObject(), "Fill", theme::kAccent, art::kBarFill);
    item->_progressFill->raycastTarget = false;
    // A filled image shows progress by how much of it is drawn, so the rectangle can stay
    // stretched over the whole track and is never resized.
    item->_progressFill->type = Image::Type::Filled;
    item->_progressFill->rectTransform()->Stretch();
    item->_progressText =
        ui::MakeText(go, "ProgressText", "", theme::kSmallSize - 6, TextAnchor::MiddleLeft, theme::kTextDim);
    layout::Pin(item->_progressText, {0, 0}, {160, 44}, {620, 20});
    Image* star = theme::MakePicture(go, "Star", art::kStar);
    // Measured from the right edge, the star covers 30 to 102 and the count's box 110 to 220, so
    // the number sits just left of the star.
    layout::Pin(star, {1, 0.5f}, {72, 72}, {30, 0});
    item->_starsText =
        ui::MakeText(go, "StarsText", "", theme::kHeadingSize - 8, TextAnchor::MiddleRight, theme::kAccent);
    item->_starsText->bold = true;
    layout::Pin(item->_starsText, {1, 0.5f}, {110, 80}, {110, 0});
    return root;
}

} // namespace

void RegisterBattlePassTemplates() {
    // The keys are the generators' own constants, so the registered name and the one they declare
    // cannot drift apart. Builders are passed as functions, and no tree is built by this code
    // itself.
    engine::Resources::RegisterTemplate(RewardGenerator::kRowTemplate, BuildRewardItem);
    engine::Resources::RegisterTemplate(RewardGenerator::kPreviewTemplate, BuildPreviewItem);
    engine::Resources::RegisterTemplate(MissionGenerator::kItemTemplate, BuildMissionItem);
}
