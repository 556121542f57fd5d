/*
 * Builds the battle pass screen and its missions screen as hidden panels under the canvas. Each
 * builder creates the widgets, writes pointers to them into the fields of the game components
 * (RewardGenerator, ProgressWidget, PreviewNextReward, MissionGenerator), and then sets positions
 * with a layout column measured from the top bar down. The components get their content parents
 * from here, so a widget must exist before its pointer is handed over. Moves between screens go
 * through PanelController, looked up when a button is pressed. ArrangeWide adds a second set of
 * positions for landscape to the battle pass only.
 */
#include "scene/BattlePassPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/BattlePassRewardGive.h"
#include "game/progression/MissionGenerator.h"
#include "game/progression/PreviewNextReward.h"
#include "game/progression/ProgressWidget.h"
#include "game/progression/RankNotification.h"
#include "game/progression/RewardGenerator.h"
#include "game/services/ButGoldPass.h"
#include "game/ui/PanelController.h"
#include "scene/BattlePassTemplates.h"
#include "scene/InspectWeaponModels.h"
#include "scene/Layout.h"
#include "scene/ProgressionArt.h"
#include "scene/RankPanel.h"
#include "scene/Theme.h"
#include "scene/WideArrangement.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;
namespace art = progression_art;

namespace {

// The model preview stands in front of the card; a small stage scale turns the container's authored
// heights (60, 170 for a charm) into a short lift.
const glm::vec3 kStageOffset{0.0f, 0.12f, 30.0f};
// Heights under the stage are multiplied by this: 60 becomes 0.06 and 170 becomes 0.17. It also
// shrinks the container, so kContainerScale has to be chosen together with it.
constexpr float kStageScale = 0.001f;
constexpr float kContainerScale = 220.0f;
// The banner starts 20 above the end of the track and is 70 tall, so it reaches 50 past that end.
// This gap has to stay above 50 or the buttons would run into the banner.
constexpr float kLockRoom = 76.0f;    // between the track and the buttons, for the lock banner
constexpr float kLockWidth = 1000.0f; // the banner behind the lock icon and the whole of its hint

Text* Label(GameObject* parent, const char* name, int size, Color color = theme::kText,
            TextAnchor anchor = TextAnchor::MiddleCenter) {
    return ui::MakeText(parent, name, "", size, anchor, color);
}

// Takes the hub's method as a member pointer so that one helper serves all the navigation buttons
// here. The instance is read at the press, not while building, so the panels can be built before
// the hub exists; without a hub the press does nothing.
void Open(void (PanelController::*open)()) {
    if (PanelController::instance) (PanelController::instance->*open)();
}

// The level in a star, a bar that fills with stars, and the count towards the next level.
ProgressWidget* BuildProgressWidget(GameObject* parent, BattlePassRewardGive* give) {
    Image* card = theme::MakeCard(parent, "ProgressWidget");
    auto* widget = card->gameObject()->AddComponent<ProgressWidget>();
    Image* star = theme::MakePicture(card->gameObject(), "Star", art::kStar);
    // The star covers 24 to 174 from the card's left, which is why the caption and the bar start
    // at 200. The bar ends at 800, and on the 1000 wide card the count, 160 wide and 24 from the
    // right, begins at 816.
    layout::Pin(star, {0, 0.5f}, {150, 150}, {24, 0});
    widget->_levelText = Label(star->gameObject(), "LevelText", theme::kHeadingSize, theme::kTextOnAccent);
    widget->_levelText->bold = true;
    widget->_levelText->rectTransform()->Stretch(0, 10, 0, 0);
    Text* caption =
        Label(card->gameObject(), "Caption", theme::kSmallSize, theme::kTextDim, TextAnchor::MiddleLeft);
    Localize(caption, "pass.stars");
    layout::Pin(caption, {0, 1}, {400, 56}, {200, 26});
    Image* track = ui::MakeImage(card->gameObject(), "Track", theme::kOutline, art::kBar);
    track->raycastTarget = false;
    layout::Pin(track, {0, 0.5f}, {600, 34}, {200, -10}); // under the caption, beside the star
    widget->_fillImage = ui::MakeImage(track->gameObject(), "FillImage", theme::kAccent, art::kBarFill);
    widget->_fillImage->raycastTarget = false;
    // The picture is stretched over the whole track and shown only in part, so progress changes
    // the fill and leaves the rectangle alone.
    widget->_fillImage->type = Image::Type::Filled;
    widget->_fillImage->rectTransform()->Stretch();
    widget->_progressText =
        Label(card->gameObject(), "ProgressText", theme::kBodySize, theme::kText, TextAnchor::MiddleRight);
    widget->_progressText->bold = true;
    layout::Pin(widget->_progressText, {1, 0.5f}, {160, 60}, {24, -10});
    widget->_rewardGive = give;
    return widget;
}

// Fills the preview card and stores its parts in the RewardGenerator. The parts belong to the card
// except for the model's stage, which is a child of the panel and so does not move when the card
// does.
void BuildPreview(GameObject* panel, RewardGenerator* track, Image* card) {
    GameObject* go = card->gameObject();
    track->_inspectImage = theme::MakePicture(go, "InspectImage");
    // At the top the collection's logo beside the item's name over its collection and tier, the item
    // under them, and the level's rewards along the card's foot.
    layout::Pin(track->_inspectImage, {0.5f, 1}, {440, 300}, {0, 110});
    track->_collectionLogo = theme::MakePicture(go, "CollectionLogo");
    layout::Pin(track->_collectionLogo, {0, 1}, {90, 90}, {24, 20});
    track->_inspectName = Label(go, "InspectName", theme::kBodySize, theme::kText, TextAnchor::MiddleLeft);
    track->_inspectName->bold = true;
    // Starts at 130 to clear the logo, which ends at 24 + 90 = 114 from the card's left.
    layout::Pin(track->_inspectName, {0, 1}, {820, 56}, {130, 18});
    track->_collectionName =
        Label(go, "CollectionName", theme::kSmallSize - 6, theme::kTextDim, TextAnchor::MiddleLeft);
    layout::Pin(track->_collectionName, {0, 1}, {560, 40}, {130, 70});
    track->_rarityName =
        Label(go, "RarityName", theme::kSmallSize - 6, theme::kText, TextAnchor::MiddleRight);
    layout::Pin(track->_rarityName, {1, 1}, {300, 40}, {24, 70});

    ui::ScrollView strip = ui::MakeScrollView(go, "PreviewSet", false);
    layout::Pin(strip.root, {0.5f, 0}, {940, 250}, {0, 14});
    auto* horiz = strip.content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    horiz->spacing = 14;
    horiz->padding.left = horiz->padding.right = 10;
    horiz->childAlignment = TextAnchor::MiddleLeft;
    track->_previewSet = strip.root;
    track->_horiz = horiz;
    track->_previewContent = strip.content;
    track->_coins = art::kCoins;

    GameObject* stage = panel->CreateChild("Stage", false);
    stage->transform()->SetLocalPosition(kStageOffset);
    stage->transform()->SetLocalScale(glm::vec3(kStageScale));
    GameObject* container = stage->CreateChild("Container", false);
    // Together with the stage's scale this gives 220 * 0.001 = 0.22, the size of the model
    // relative to the panel. Changing either constant alone resizes the model, and changing the
    // stage's also alters its lift.
    container->transform()->SetLocalScale(glm::vec3(kContainerScale));
    track->_container = container->transform();
    track->_mainMaterial = scene::WeaponModelMaterial();
}

// On a landscape screen the stars and the preview stand at the left, one above the other, and the track
// at their right, as wide as the rest of the screen; the preview's model moves with its card.
void ArrangeWide(GameObject* panel, float top) {
    // The children are found by name and used at once, so they must all exist under these exact
    // names before this runs. The heights repeat those of the upright column in
    // BuildBattlePassPanel (190, 640 and 600) and have to be changed along with them.
    constexpr float kMargin = 60.0f, kCard = 1000.0f, kProgress = 190.0f, kPreview = 640.0f, kTrack = 600.0f;
    constexpr float kGap = 20.0f;
    auto* wide = panel->AddComponent<WideArrangement>();
    wide->Add(panel->Find("ProgressWidget")->rectTransform(),
              {{0, 1}, {0, 1}, {kMargin, -top}, {kCard, kProgress}});
    engine::RectTransform* preview = panel->Find("Preview")->rectTransform();
    wide->Add(preview, {{0, 1}, {0, 1}, {kMargin, -(top + kProgress + kGap)}, {kCard, kPreview}});
    // The stage is not under the card, so without this the model would stay at its upright place
    // while the card moved to the left.
    wide->Follow(panel->Find("Stage")->transform(), preview);
    // Level with the middle of the left column.
    const float trackTop = top + (kProgress + kGap + kPreview - kTrack) / 2;
    // The left column is 190 + 20 + 640 = 850 tall, so the track starts (850 - 600) / 2 = 125
    // below its top. Anchored to both sides, the track is the screen's width less 1180: its right
    // edge stands 60 from the screen's, and its left edge at 1120, 60 past the cards.
    wide->Add(panel->Find("Track")->rectTransform(),
              {{0, 1}, {1, 1}, {-kMargin, -trackTop}, {-(kCard + 3 * kMargin), kTrack}, {1, 1}});
    // Keeps the upright layout's relation to the track: 30 in from its left edge, at 1150, and 20
    // above its foot.
    wide->Add(panel->Find("LockGoldObject")->rectTransform(),
              {{0, 1}, {0, 1}, {kCard + 2 * kMargin + 30, -(trackTop + kTrack - 20)}, {kLockWidth, 70}});
}

} // namespace

GameObject* BuildBattlePassPanel(GameObject* canvas) {
    // Comes first so that the templates for levels, preview tiles and missions are known before
    // any component of this screen could ask for them.
    RegisterBattlePassTemplates();
    GameObject* panel = theme::MakePanel(canvas, "BattlePassPanel", "");
    Localize(theme::PanelTitle(panel), "pass.title");
    theme::MakeBackButton(panel)->onClick.AddListener([] { Open(&PanelController::OpenInventoryPanel); });
    engine::Button* rank = theme::MakeIconButton(panel->Find("TopBar"), "RankButton", art::kStar);
    layout::Pin(rank, {1, 0.5f}, {theme::kIconButtonSize, theme::kIconButtonSize}, {theme::kMargin, 0});
    rank->onClick.AddListener([] { Open(&PanelController::OpenRankPanel); });
    Image* dot =
        ui::MakeImage(rank->gameObject(), "Notification", theme::kDanger, theme::sprites::kRoundButton);
    // The dot lies on the button's corner, and a tap on it should still reach the button.
    dot->raycastTarget = false;
    layout::Pin(dot, {1, 1}, {40, 40});
    auto* badge = rank->gameObject()->AddComponent<RankNotification>();
    badge->_rankDatabase = &BattlePassCore::RankDatabase();
    badge->_notification = dot->gameObject();

    // Created before the progress widget because that widget keeps a pointer to it; both live on
    // this panel's objects.
    auto* give = panel->AddComponent<BattlePassRewardGive>();
    ProgressWidget* progress = BuildProgressWidget(panel, give);

    Image* preview = theme::MakeCard(panel, "Preview");
    auto* track = panel->AddComponent<RewardGenerator>();
    BuildPreview(panel, track, preview);

    ui::ScrollView strip = ui::MakeScrollView(panel, "Track", false);
    auto* row = strip.content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->padding.left = row->padding.right = 30;
    row->childAlignment = TextAnchor::MiddleLeft;
    track->_content = strip.content;
    // While the gold pass is not owned, a banner under the gold row says so.
    Image* lock =
        ui::MakeImage(panel, "LockGoldObject", Color{0.08f, 0.06f, 0.02f, 0.8f}, theme::sprites::kCard);
    lock->raycastTarget = false;
    // Icon and text fit the banner closely: 20 + 56 + 14 puts the text at 90, and its 900 end at
    // 990 of the 1000 width. A longer text box needs a larger kLockWidth.
    layout::Row lockRow(layout::Edge::Top, 0, 70, {.padding = {.left = 20}, .spacing = 14});
    lockRow.Add(theme::MakePicture(lock->gameObject(), "Icon", art::kLock), {56, 56});
    Text* lockText =
        Label(lock->gameObject(), "Text", theme::kSmallSize - 4, theme::kAccent, TextAnchor::MiddleLeft);
    lockRow.Add(lockText, {900, 50});
    Localize(lockText, "pass.get_gold_pass_hint");
    track->_lockGoldObject = lock->gameObject();

    engine::Button* goldButton = theme::MakePrimaryButton(panel, "GoldPassButton");
    Localize(goldButton, "pass.get_gold_pass");
    theme::WaitForRewardedAd(goldButton);
    // This button gets no listener here, unlike the missions button; it is handed to ButGoldPass
    // instead.
    auto* gold = goldButton->gameObject()->AddComponent<ButGoldPass>();
    gold->_buyButton = goldButton;
    engine::Button* missions = theme::MakeSecondaryButton(panel, "MissionsButton");
    Localize(missions, "pass.missions");
    missions->onClick.AddListener([] { Open(&PanelController::OpenBattlePasswTasksPanel); });

    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 24}, .spacing = 20});
    column.Add(progress, {1000, 190});
    column.Add(preview, {1000, 640});
    column.Add(strip.root, {1080, 600});
    // The lock banner hangs over the foot of the track's left end, the buttons a little further down.
    layout::Pin(lock, {0, 1}, {kLockWidth, 70}, {30, column.extent() - 20});
    // The banner is pinned and not part of the column, so its room is added by hand. It must come
    // after the extent is read above, or the banner would slide down with the buttons.
    column.Space(kLockRoom);
    // On a 1080 wide panel the gold button covers 40 to 640 and the missions button 680 to 1040,
    // leaving 40 between them.
    layout::Row buttons = column.AddRow(theme::kButtonHeight, {.padding = {.left = 40, .right = 40}});
    buttons.Add(goldButton, {600, theme::kButtonHeight});
    buttons.AddRight(missions, {360, theme::kButtonHeight});
    // Called once the track, the cards, the stage and the banner are in place, since it finds them
    // by name.
    ArrangeWide(panel, theme::kTopBarHeight + 24);
    panel->SetActive(false);
    return panel;
}

GameObject* BuildBattlePassTasksPanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "BattlePassTasksPanel", "");
    Localize(theme::PanelTitle(panel), "missions.title");
    theme::MakeBackButton(panel)->onClick.AddListener([] { Open(&PanelController::OpenBattlePassPanel); });

    // The next two levels on both tracks.
    Image* next = theme::MakeCard(panel, "NextRewards");
    auto* preview = next->gameObject()->AddComponent<PreviewNextReward>();
    Text* nextTitle = Label(next->gameObject(), "Title", theme::kSmallSize, theme::kTextDim);
    Localize(nextTitle, "pass.next_rewards");
    layout::Pin(nextTitle, {0.5f, 1}, {900, 50}, {0, 14});
    preview->_passPreview = theme::MakePicture(next->gameObject(), "PassPreview", art::kFreePass);
    layout::Pin(preview->_passPreview, {0, 0.5f}, {150, 150}, {30, -20});
    preview->_goldPass = art::kGoldPass;
    // One plate of the row. The members are addresses of PreviewNextReward's own pointers, so the
    // loop below can create a widget and store it in the right field in one step.
    struct Slot {
        const char* name;
        Text** level;
        Image** picture;
        GameObject** lock; // the gold pass's levels are locked until it is owned
    };
    // A null lock marks a free level: such a plate gets the plain surface colour and no lock
    // picture. To add a plate, give it a row here and check that the row of plates still fits the
    // card.
    const Slot slots[] = {
        {"FreeFirst", &preview->_levelFreePassFirst, &preview->_freePassPreviewFirst, nullptr},
        {"FreeSecond", &preview->_levelFreePassSecond, &preview->_freePassPreviewSecond, nullptr},
        {"GoldFirst", &preview->_levelGoldPassFirst, &preview->_goldPassPreviewFirst, &preview->_firstLock},
        {"GoldSecond", &preview->_levelGoldPassSecond, &preview->_goldPassPreviewSecond,
         &preview->_secondLock},
    };
    // The four levels in a row beside the pass's picture.
    layout::Row plates(layout::Edge::Bottom, 40, 170, {.padding = {.left = 230}, .spacing = 20});
    for (const Slot& s : slots) {
        Image* plate =
            ui::MakeImage(next->gameObject(), s.name,
                          s.lock ? Color::FromHex(0x3a2c12ff) : theme::kSurfaceRaised, theme::sprites::kCard);
        plate->raycastTarget = false;
        // The four plates need 230 + 4 * 170 + 3 * 20 = 970 of the card's 1000. They start at 230
        // to clear the pass's picture, which ends at 180.
        plates.Add(plate, {170, 170});
        *s.picture = theme::MakePicture(plate->gameObject(), "Picture");
        (*s.picture)->rectTransform()->Stretch(16, 30, 16, 12);
        *s.level = Label(plate->gameObject(), "Level", theme::kSmallSize - 6, theme::kTextDim);
        layout::Pin(*s.level, {0.5f, 0}, {160, 34});
        // Without this check the free plates would write through a null pointer.
        if (s.lock) {
            *s.lock = theme::MakePicture(plate->gameObject(), "Lock", art::kLock)->gameObject();
            layout::Pin(*s.lock, {1, 1}, {56, 56}, {4, 4});
        }
    }

    auto* generator = panel->AddComponent<MissionGenerator>();
    Text* dailyTitle = Label(panel, "DailyTitle", theme::kBodySize, theme::kAccent, TextAnchor::MiddleLeft);
    dailyTitle->bold = true;
    Localize(dailyTitle, "missions.daily");
    // A plain object, not a scroll view: today's missions have a fixed area, and only the lifetime
    // list below scrolls.
    GameObject* daily = ui::MakeObject(panel, "Daily");
    GameObject* dailyContent = ui::MakeObject(daily, "Content");
    dailyContent->rectTransform()->Stretch();
    auto* dailyColumn = dailyContent->AddComponent<engine::VerticalLayoutGroup>();
    dailyColumn->spacing = 12;
    dailyColumn->childAlignment = TextAnchor::UpperCenter;
    generator->_dailyMissionContent = dailyContent->transform();

    Text* lifetimeTitle =
        Label(panel, "MissionsTitle", theme::kBodySize, theme::kAccent, TextAnchor::MiddleLeft);
    lifetimeTitle->bold = true;
    Localize(lifetimeTitle, "missions.lifetime");
    ui::ScrollView list = ui::MakeScrollView(panel, "Missions", true);
    auto* listColumn = list.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    listColumn->spacing = 12;
    listColumn->childAlignment = TextAnchor::UpperCenter;
    generator->_missionContent = list.content;

    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 24}, .spacing = 16});
    column.Add(next, {1000, 300});
    column.Add(dailyTitle, {980, 60});
    // Room for five rows of 140 with four gaps of 12, 748 in all. The 12 matches the spacing of
    // the group inside, so the two have to change together.
    column.Add(daily, {1000, 5 * 140 + 4 * 12});
    column.Add(lifetimeTitle, {980, 60});
    // The list takes what is left of a 1920 tall screen, less 40 at the foot. The extent is read
    // before the list is added, so it counts just the rows above; a taller row there shortens this
    // list.
    column.Add(list.root, {1000, 1920 - column.extent() - 40});
    panel->SetActive(false);
    return panel;
}
