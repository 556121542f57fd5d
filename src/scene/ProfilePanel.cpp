/*
 * Builds the profile screen and the views that belong to it: the tab column shared with other
 * pages, the avatar page, the nickname form and the leaderboard overlay. The builders create
 * widgets, place them mostly through layout columns and hand them to components that work on them;
 * page changes wired here go through the hub's PanelController. The avatar sprites live in one
 * AvatarController on the canvas, which the profile and the avatar page share. Two builders also
 * leave a link outside their own tree: the nickname form registers with the hub, the leaderboard
 * overlay with the local games service.
 */
#include "scene/ProfilePanel.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/AvatarController.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/services/ShowLeaderBoard.h"
#include "game/ui/AvatarButton.h"
#include "game/ui/AvatarImage.h"
#include "game/ui/AvatarViewController.h"
#include "game/ui/LeaderboardView.h"
#include "game/ui/LeftPanelProfile.h"
#include "game/ui/NicknameModule.h"
#include "game/ui/NicknameText.h"
#include "game/ui/PanelController.h"
#include "game/ui/ProfileTotals.h"
#include "platform/games/LocalGamesService.h"
#include "scene/AvatarTemplate.h"
#include "scene/HistoryPanel.h"
#include "scene/Layout.h"
#include "scene/ScreenLayout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

constexpr int kAvatarCount = 16;
constexpr float kTabsWidth = LeftTabsPlace::kWidth;

// The avatar pictures the baker draws, in order.
AvatarController* Avatars(GameObject* canvas) {
    // The first caller creates the list and later ones get the same component, so the sprites are
    // not added twice. A sprite's place in the list is the number in its name, avatar0 to
    // avatar15, so kAvatarCount has to match the pictures that exist.
    if (auto* existing = canvas->GetComponent<AvatarController>()) return existing;
    auto* avatars = canvas->AddComponent<AvatarController>();
    for (int i = 0; i < kAvatarCount; ++i)
        avatars->_sprites.push_back(engine::SpriteAt("Sprites/Avatars/avatar" + std::to_string(i)));
    return avatars;
}

// Calls the given page method on the hub, which is looked up at the time of the tap; without a hub
// the tap does nothing.
void Open(void (PanelController::*open)()) {
    if (PanelController::instance) (PanelController::instance->*open)();
}

Text* Caption(GameObject* parent, const std::string& name, const char* key, int size, Color color,
              TextAnchor anchor = TextAnchor::MiddleLeft) {
    Text* label = ui::MakeText(parent, name, "", size, anchor, color);
    Localize(label, key);
    return label;
}

// One line of the totals card: a caption at the left and its value at the right.
Text* TotalRow(layout::Column& column, GameObject* card, const std::string& name, const char* key) {
    // Paddings and widths use up the 820-unit card exactly: 40 + 440 + 300 + 40. A wider caption
    // would run into the value.
    layout::Row row = column.AddRow(90, {.padding = {.left = 40, .right = 40}});
    row.Add(Caption(card, name + "Caption", key, theme::kBodySize, theme::kTextDim), {440, 80});
    Text* value = ui::MakeText(card, name, "0", theme::kHeadingSize, TextAnchor::MiddleRight, theme::kAccent);
    value->bold = true;
    row.AddRight(value, {300, 80});
    return value;
}

} // namespace

GameObject* BuildLeftTabs(GameObject* panel, Common::LeftButtonType page, LeftTabsPlace place) {
    GameObject* column = ui::MakeObject(panel, "LeftPanel");
    column->rectTransform()->anchorMin = {0, 0};
    column->rectTransform()->anchorMax = {0, 1};
    column->rectTransform()->pivot = {0, 0.5f};
    // The column is stretched over the panel's height, so its size is a negative amount and its
    // centre moves by half the difference of the insets. With top 200 and bottom 100 in a panel
    // 1000 high, it is 700 high and centred 50 below the middle, reaching from 100 to 800 above
    // the panel's bottom.
    column->rectTransform()->sizeDelta = {place.width, -(place.top + place.bottom)};
    column->rectTransform()->anchoredPosition = {0, (place.bottom - place.top) / 2};
    // The tabs keep their proportions in a column of another width.
    const float scale = place.width / 190.0f;
    struct Tab {
        const char* name;
        const char* key;
        engine::Sprite icon;
        Common::LeftButtonType type;
    };
    const Tab tabs[] = {
        {"ProfileTab", "tabs.profile", theme::sprites::kIconShield, Common::LeftButtonType::Profile},
        {"InventoryTab", "tabs.inventory", theme::sprites::kIconCoins, Common::LeftButtonType::Inventory},
        {"PresentAdsTab", "tabs.gift", theme::sprites::kIconGift, Common::LeftButtonType::PresentAds},
        {"SettingsTab", "tabs.settings", theme::sprites::kIconSettings, Common::LeftButtonType::Settings},
    };
    // The component is told which page it stands on and gets each tab's button, background and
    // type; no click listener is attached here, so handling the taps is left to it.
    auto* tabsOf = column->AddComponent<Common::LeftPanelProfile>();
    tabsOf->leftButtonType = page;
    layout::Column stack(column, {.padding = {.top = 30}, .spacing = 20});
    for (const Tab& tab : tabs) {
        engine::Button* button = ui::MakeButton(column, tab.name, "", theme::kSurfaceRaised);
        Image* background = button->GetComponent<Image>();
        background->sprite = theme::sprites::kCard;
        // At a column width of 190 the scale is 1 and a tab is 160 by 170, with 15 free on each
        // side; at 95 it is 80 by 85. The stack's top padding and spacing do not scale.
        stack.Add(button, {160 * scale, 170 * scale});
        Image* icon = ui::MakeImage(button->gameObject(), "Icon", Color::white(), tab.icon);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        icon->rectTransform()->Place({0.5f, 1}, {84 * scale, 84 * scale}, {0, -22 * scale});
        // The font size is cut to a whole number: a scale of 0.75 gives 19.5, which becomes 19.
        Text* caption = Caption(button->gameObject(), "Caption", tab.key, static_cast<int>(26 * scale),
                                theme::kText, TextAnchor::MiddleCenter);
        caption->rectTransform()->Place({0.5f, 0}, {156 * scale, 50 * scale}, {0, 14 * scale});
        tabsOf->leftButtonPanels.push_back({button, background, tab.type});
    }
    return column;
}

GameObject* BuildProfilePanel(GameObject* canvas) {
    AvatarController* avatars = Avatars(canvas);
    GameObject* panel = layout::MakeScreen(
        canvas, "ProfilePanel", {.titleKey = "profile.title", .back = &PanelController::OpenInventoryPanel});
    BuildLeftTabs(panel, Common::LeftButtonType::Profile);

    GameObject* body = ui::MakeObject(panel, "Body");
    body->rectTransform()->Stretch(kTabsWidth + 10, 30, 30, theme::kTopBarHeight + 30);
    // The seven blocks placed below need 20 + 480 + 120 + 250 + 4 * 130 + 6 * 28 = 1558 units of
    // height; another one would add its own height plus 28.
    layout::Column column(body, {.padding = {.top = 20}, .spacing = 28});

    // The avatar, large; a tap leads to the avatar page.
    engine::Button* avatarButton = ui::MakeButton(body, "AvatarButton", "", Color::white());
    avatarButton->GetComponent<Image>()->sprite = theme::sprites::kRoundButton;
    column.Add(avatarButton, {480, 480});
    Image* avatar = ui::MakeImage(avatarButton->gameObject(), "Avatar", Color::white());
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    avatar->rectTransform()->Stretch(20, 20, 20, 20);
    auto* avatarImage = avatar->gameObject()->AddComponent<AvatarImage>();
    avatarImage->_avatarController = avatars;
    avatarImage->_image = avatar;
    avatarButton->onClick.AddListener([] { Open(&PanelController::OpenAvatarPanel); });

    // The nickname; a tap opens the form. Shown as typed: no markup is read from it.
    engine::Button* nickButton = ui::MakeButton(body, "NicknameButton", "", theme::kSurfaceRaised);
    nickButton->GetComponent<Image>()->sprite = theme::sprites::kButtonDark;
    column.Add(nickButton, {760, 120});
    // The hint and the nickname cover the same area, so only one should show at a time;
    // NicknameText gets the nickname as a text and the hint as a whole object.
    Text* hint = Caption(nickButton->gameObject(), "Hint", "profile.nickname_empty", theme::kBodySize,
                         theme::kTextDim, TextAnchor::MiddleCenter);
    hint->rectTransform()->Stretch(20, 0, 20, 0);
    Text* nick = ui::MakeText(nickButton->gameObject(), "Nickname", "", theme::kHeadingSize,
                              TextAnchor::MiddleCenter, theme::kText);
    nick->bold = true;
    nick->richText = false;
    nick->rectTransform()->Stretch(20, 0, 20, 0);
    auto* nickText = nickButton->gameObject()->AddComponent<NicknameText>();
    nickText->_nick = nick;
    nickText->_emptyHint = hint->gameObject();

    // Rank and totals.
    Image* totals = theme::MakeCard(body, "Totals");
    column.Add(totals, {820, 250});
    layout::Column rows(totals->gameObject(), {.padding = {.top = 30}, .spacing = 10});
    auto* profileTotals = totals->gameObject()->AddComponent<ProfileTotals>();
    profileTotals->_opened = TotalRow(rows, totals->gameObject(), "Opened", "profile.opened");
    profileTotals->_earned = TotalRow(rows, totals->gameObject(), "Earned", "profile.earned");

    // The rank screen's button; the hub leaves the profile for the ranks and comes back to it.
    engine::Button* rank = theme::MakeSecondaryButton(body, "RankButton");
    Localize(rank, "profile.rank");
    column.Add(rank, {760, 130});
    rank->onClick.AddListener([] { Open(&PanelController::OpenRankPanel); });

    engine::Button* leaderboards = theme::MakePrimaryButton(body, "LeaderboardButton");
    Localize(leaderboards, "profile.leaderboards");
    column.Add(leaderboards, {760, 130});
    // The tap is left to this component: no listener is added here.
    leaderboards->gameObject()->AddComponent<ShowLeaderBoard>();

    // The statistics open over the profile, which holds them (BuildStatsPanel).
    engine::Button* stats = theme::MakeSecondaryButton(body, "StatsButton");
    Localize(stats, "profile.statistics");
    column.Add(stats, {760, 130});
    engine::Ref<GameObject> profile(panel);
    stats->onClick.AddListener([profile] {
        if (!profile) return;
        if (SoundContoller::instance) SoundContoller::instance->Click();
        // Found by name on each tap, since this builder does not make that panel; when it is
        // absent, the tap only plays the click.
        if (GameObject* page = profile->Find("StatsPanel")) page->SetActive(true);
    });
    // The drop history, over the profile as the statistics are.
    engine::Button* history = theme::MakeSecondaryButton(body, "HistoryButton");
    Localize(history, "profile.history");
    column.Add(history, {760, 130});
    // Built after the body, so it lies over it. Its button keeps a Ref and tests it, as the panel
    // may be gone when a tap arrives.
    GameObject* historyPanel = BuildHistoryPanel(panel);
    engine::Ref<GameObject> historyRef(historyPanel);
    history->onClick.AddListener([historyRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (historyRef) historyRef->SetActive(true);
    });
    return panel;
}

GameObject* BuildAvatarPanel(GameObject* canvas) {
    // The template has to be registered before the avatar list is filled from it.
    engine::Resources::RegisterTemplate(AvatarButton::kTemplate, BuildAvatarTemplate);
    AvatarController* avatars = Avatars(canvas);
    GameObject* panel = layout::MakeScreen(
        canvas, "AvatarPanel", {.titleKey = "avatar.title", .back = &PanelController::OpenProfilePanel});

    Image* ring = ui::MakeImage(panel, "MainAvatar", Color::white(), theme::sprites::kRoundButton);
    ring->raycastTarget = false;
    // The ring ends 450 units below the top bar (30 + 420) and the list starts at 480, which
    // leaves a gap of 30.
    layout::Pin(ring, {0.5f, 1}, {420, 420}, {0, theme::kTopBarHeight + 30});
    Image* main = ui::MakeImage(ring->gameObject(), "Avatar", Color::white());
    main->raycastTarget = false;
    main->preserveAspect = true;
    main->rectTransform()->Stretch(18, 18, 18, 18);

    ui::ScrollView view = layout::ScrollList(
        panel, "Avatars", {.left = 30, .top = theme::kTopBarHeight + 480, .right = 30, .bottom = 30},
        {.spacing = 26, .top = 16, .bottom = 30, .columns = 4, .cell = {kAvatarCell, kAvatarCell}});

    auto* view_ = panel->AddComponent<AvatarViewController>();
    view_->_avatarController = avatars;
    view_->_mainImage = main;
    view_->_content = view.content;
    return panel;
}

GameObject* BuildNicknameModule(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "NicknameModule", 900, 720);
    GameObject* window = overlay->Find("Window");
    Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    Localize(title, "nickname.title");
    engine::InputField* field = ui::MakeInputField(window, "InputField", "");
    field->characterLimit = NicknameModule::kMaxLength;
    // Either part of the field can be null and is skipped then. Markup is switched off on the
    // typed text, so a tag entered in a nickname shows as its plain characters.
    if (Text* placeholder = field->placeholder.Get()) Localize(placeholder, "nickname.placeholder");
    if (Text* text = field->textComponent.Get()) text->richText = false;
    layout::Column top(window, {.padding = {.top = 50}, .spacing = 40});
    top.Add(title, {800, 90});
    top.Add(field, {780, 130});

    engine::Button* agree = theme::MakePrimaryButton(window, "AgreeButton");
    Localize(agree, "nickname.ok");
    engine::Button* cancel = theme::MakeDarkButton(window, "CancelButton");
    Localize(cancel, "nickname.cancel");
    // This column fills from the bottom, so Cancel, added first, is the lowest and Agree stands
    // above it. It takes 46 + 120 + 24 + 140 = 330 units and the top column 50 + 90 + 40 + 130 =
    // 310, which leaves 80 free in the 720-unit window.
    layout::Column bottom(window, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
    bottom.Add(cancel, {700, 120});
    bottom.Add(agree, {700, 140});

    auto* module = overlay->AddComponent<NicknameModule>();
    module->_modulePanel = overlay;
    module->_agreeButton = agree;
    module->_cancelButton = cancel;
    module->_inputField = field;
    // The hub has to be on the canvas before this runs; otherwise the form is built but no hub
    // holds it in _nicknameModule.
    if (auto* hub = canvas->GetComponent<PanelController>()) hub->_nicknameModule = module;
    overlay->SetActive(false);
    return overlay;
}

GameObject* BuildLeaderboardPanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "LeaderboardPanel", 900, 900);
    GameObject* window = overlay->Find("Window");
    Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    Localize(title, "leaderboard.title");
    // The title and two cards take 50 + 90 + 30 + 220 + 30 + 220 = 640 units and the close button
    // 46 + 120 = 166, so 94 of the window's 900 stay free: too little for a third card.
    layout::Column column(window, {.padding = {.top = 50}, .spacing = 30});
    column.Add(title, {800, 90});

    auto* view = overlay->AddComponent<LeaderboardView>();
    struct Board {
        const char* name;
        const char* key;
        engine::Sprite icon;
    };
    const Board boards[] = {{"Opened", "leaderboard.opened", theme::sprites::kIconShield},
                            {"Earned", "leaderboard.earned", theme::sprites::kIconCoins}};
    for (const Board& board : boards) {
        Image* card = theme::MakeCard(window, board.name);
        column.Add(card, {800, 220});
        GameObject* row = card->gameObject();
        Image* icon = ui::MakeImage(row, "Icon", Color::white(), board.icon);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        icon->rectTransform()->Place({0, 0.5f}, {110, 110}, {50, 0});
        Text* name = Caption(row, "Name", board.key, theme::kBodySize, theme::kText);
        name->rectTransform()->Place({0, 1}, {400, 70}, {190, -40});
        Text* score =
            ui::MakeText(row, "Score", "0", theme::kTitleSize, TextAnchor::MiddleRight, theme::kAccent);
        score->bold = true;
        score->rectTransform()->Place({1, 0.5f}, {200, 90}, {-40, 0});
        Text* date =
            ui::MakeText(row, "Date", "", theme::kSmallSize, TextAnchor::MiddleLeft, theme::kTextDim);
        date->rectTransform()->Place({0, 0}, {400, 60}, {190, 40});
        // Making one side a std::string compares the characters; two plain char pointers would
        // compare addresses. A board not named Opened goes to the else branch, so a third entry
        // would overwrite the Earned fields.
        if (board.name == std::string("Opened")) {
            view->_openedScore = score;
            view->_openedDate = date;
        } else {
            view->_earnedScore = score;
            view->_earnedDate = date;
        }
    }
    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    Localize(close, "common.close");
    layout::Column bottom(window, {.padding = {.bottom = 46}, .from = layout::Edge::Bottom});
    bottom.Add(close, {700, 120});
    engine::Ref<GameObject> ref(overlay);
    close->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    // The service shows the overlay through this handler. It is set by a static call and can
    // outlive the overlay, hence the Ref and its test.
    platform::LocalGamesService::SetShowHandler([ref] {
        if (ref) ref->SetActive(true);
    });
    overlay->SetActive(false);
    return overlay;
}
