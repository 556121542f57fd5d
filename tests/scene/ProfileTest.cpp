/*
 * Checks the profile page and what is reached from it: the nickname form, the avatar page, the
 * ranks, the leaderboards and the main menu tabs. The tests act by tapping scene paths or calling
 * the panel hub, then compare the labels and pictures on screen with PlayerPrefs and the current
 * panel. Some write a preference key directly to set up a state, and then open the page or form
 * again so that it picks the value up.
 */
#include "support/InventoryFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/common/AvatarController.h"
#include "game/opening/CaseOpenController.h"
#include "game/services/LeaderboardIds.h"
#include "game/ui/NicknameModule.h"
#include "platform/games/GamesService.h"

namespace {

using engine::PlayerPrefs;

class ProfileTest : public InventoryFixture {
  protected:
    static constexpr const char* kProfile = "Canvas/ProfilePanel";
    static constexpr const char* kForm = "Canvas/NicknameModule";
    static constexpr const char* kField = "Canvas/NicknameModule/Window/InputField";
    static constexpr const char* kNickname = "Canvas/ProfilePanel/Body/NicknameButton";
    static constexpr const char* kAvatars = "Canvas/AvatarPanel/Avatars/Viewport/Content";

    void OpenProfile() {
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ProfileButton"));
        ASSERT_EQ(CurrentPanelName(), "ProfilePanel");
    }
    // Looks the field up on each call, so no pointer is held from one launch to the next.
    engine::InputField* Field() const { return Find(kField)->GetComponent<engine::InputField>(); }
    // Replaces the whole text rather than adding to it, then runs one frame.
    void Type(const std::string& text) {
        Field()->SetText(text);
        Step();
    }
    // The picture an avatar image at the path shows.
    std::string Picture(const std::string& path) const {
        return Find(path)->GetComponent<engine::Image>()->activeSprite().path;
    }
    // Pictures are numbered from 0, so AvatarSprite(7) is "Sprites/Avatars/avatar7", the eighth
    // one.
    static std::string AvatarSprite(int i) { return "Sprites/Avatars/avatar" + std::to_string(i); }
};

TEST_F(ProfileTest, AFreshPlayerHasNoNicknameAndTheFirstAvatar) {
    OpenProfile();
    EXPECT_EQ(Label(std::string(kNickname) + "/Nickname"), "");
    EXPECT_TRUE(Shown(std::string(kNickname) + "/Hint")) << "the empty nickname invites a tap";
    EXPECT_EQ(Picture(std::string(kProfile) + "/Body/AvatarButton/Avatar"), AvatarSprite(0));
    EXPECT_EQ(Label(std::string(kProfile) + "/Body/Totals/Opened"), "0");
}

TEST_F(ProfileTest, TheRankButtonOpensTheRanksOverTheProfile) {
    OpenProfile();
    ASSERT_TRUE(Tap(std::string(kProfile) + "/Body/RankButton"));
    EXPECT_TRUE(Shown("Canvas/RankPanel"));
    // The reported screen view and the current panel are separate records: an overlay adds a view
    // but does not become the current panel.
    EXPECT_EQ(ScreenViews().back(), "RankPanel");
    EXPECT_EQ(CurrentPanelName(), "ProfilePanel") << "the ranks are an overlay; the profile stays under them";
}

TEST_F(ProfileTest, TheFormKeepsItsTextWhileNoNicknameIsStoredAndShowsTheStoredOneOtherwise) {
    // The key is deleted, not set to an empty text, because the form treats a missing key as its
    // own case: it then leaves the field as it was, which is how "Draft" comes back after a
    // cancel.
    PlayerPrefs::DeleteKey(NicknameModule::kNicknameKey);
    OpenProfile();
    ASSERT_TRUE(Tap(kNickname));
    ASSERT_TRUE(Shown(kForm));
    EXPECT_EQ(ScreenViews().back(), "NicknamePanel");
    Type("Draft");
    ASSERT_TRUE(Tap(std::string(kForm) + "/Window/CancelButton"));
    EXPECT_FALSE(Shown(kForm));
    EXPECT_FALSE(PlayerPrefs::HasKey(NicknameModule::kNicknameKey)) << "cancel stores nothing";
    ASSERT_TRUE(Tap(kNickname));
    EXPECT_EQ(Field()->text(), "Draft");
    ASSERT_TRUE(Tap(std::string(kForm) + "/Window/CancelButton"));

    // The field still holds "Draft" here; a stored nickname has to replace it when the form opens.
    PlayerPrefs::SetString(NicknameModule::kNicknameKey, "Ace");
    ASSERT_TRUE(Tap(kNickname));
    EXPECT_EQ(Field()->text(), "Ace");
}

TEST_F(ProfileTest, NicknameRulesAndEveryShownLabelFollowsAtOnce) {
    struct Case {
        std::string typed;
        bool accepted;
        std::string stored; // what the store and the label hold after confirming
    };
    // Only the empty text is refused; three spaces pass. Tabs and line breaks are dropped, so
    // "a\tb\nc" becomes "abc". The limit is 20 characters, not bytes: 26 Latin letters are cut to
    // 20, and 24 Cyrillic ones are cut to 20 as well, although each of those takes two bytes in
    // UTF-8.
    const std::vector<Case> cases = {
        {"", false, "Before"},
        {"   ", true, "   "},
        {"Иван Петров", true, "Иван Петров"},
        {"<b>Ace</b>", true, "<b>Ace</b>"},
        {"a\tb\nc", true, "abc"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, "ABCDEFGHIJKLMNOPQRST"},
        {"ЁжикЁжикЁжикЁжикЁжикЁжик", true, "ЁжикЁжикЁжикЁжикЁжик"},
    };
    OpenProfile();
    for (const Case& c : cases) {
        // Each case starts from the same stored name, so a refusal shows as "Before" left
        // untouched. Reopening the panel brings the label back to that name after the previous
        // case.
        PlayerPrefs::SetString(NicknameModule::kNicknameKey, "Before");
        Hub()->ReOpenPanel();
        Step();
        ASSERT_TRUE(Tap(kNickname));
        Type(c.typed);
        ASSERT_TRUE(Tap(std::string(kForm) + "/Window/AgreeButton"));
        // An accepted name closes the form and a refused one keeps it open, so the form is shown
        // exactly when the name was not accepted.
        EXPECT_EQ(Shown(kForm), !c.accepted) << c.typed;
        EXPECT_EQ(PlayerPrefs::GetString(NicknameModule::kNicknameKey), c.stored) << c.typed;
        EXPECT_EQ(Label(std::string(kNickname) + "/Nickname"), c.stored) << "at once: " << c.typed;
        // A refused form is still open and has to go before the next case taps the nickname
        // button.
        if (!c.accepted) {
            ASSERT_TRUE(Tap(std::string(kForm) + "/Window/CancelButton"));
        }
    }
    EXPECT_FALSE(Find(std::string(kNickname) + "/Nickname")->GetComponent<engine::Text>()->richText)
        << "a nickname is shown as typed, never read as markup";
}

TEST_F(ProfileTest, ANicknameAndAnAvatarSurviveARestart) {
    OpenProfile();
    ASSERT_TRUE(Tap(kNickname));
    Type("Ghost");
    ASSERT_TRUE(Tap(std::string(kForm) + "/Window/AgreeButton"));
    ASSERT_TRUE(Tap(std::string(kProfile) + "/Body/AvatarButton"));
    ASSERT_EQ(CurrentPanelName(), "AvatarPanel");
    ASSERT_TRUE(Tap(std::string(kAvatars) + "/avatar[7]"));

    // From here on the page can only show what was stored: the name and the avatar index are read
    // in a new launch.
    Relaunch();
    OpenProfile();
    EXPECT_EQ(Label(std::string(kNickname) + "/Nickname"), "Ghost");
    EXPECT_FALSE(Shown(std::string(kNickname) + "/Hint"));
    EXPECT_EQ(Picture(std::string(kProfile) + "/Body/AvatarButton/Avatar"), AvatarSprite(7));
}

TEST_F(ProfileTest, TheAvatarPageOffersEveryPictureAndUpdatesItsLargeImageAtOnce) {
    OpenProfile();
    ASSERT_TRUE(Tap(std::string(kProfile) + "/Body/AvatarButton"));
    // The pointer is used again at the end, after the page has closed: the container stays in the
    // scene and only its children go.
    engine::GameObject* content = Find(kAvatars);
    ASSERT_EQ(content->childCount(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Picture(std::string(kAvatars) + "/avatar[" + std::to_string(i) + "]/Picture"),
                  AvatarSprite(i));
    EXPECT_TRUE(Logged("16"));
    // A tap on a picture stores its index straight away, with no confirm step.
    ASSERT_TRUE(Tap(std::string(kAvatars) + "/avatar[3]"));
    EXPECT_EQ(PlayerPrefs::GetInt(AvatarController::kAvatarKey), 3);
    EXPECT_EQ(Picture("Canvas/AvatarPanel/MainAvatar/Avatar"), AvatarSprite(3));

    ASSERT_TRUE(Tap("Canvas/AvatarPanel/TopBar/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "ProfilePanel");
    EXPECT_EQ(Picture(std::string(kProfile) + "/Body/AvatarButton/Avatar"), AvatarSprite(3));
    // The buttons are counted one frame after the page was left, not right after the tap.
    Step();
    EXPECT_EQ(content->childCount(), 0) << "the buttons go with the page";
}

TEST_F(ProfileTest, AnAvatarIndexThatNamesNoPictureShowsTheFirst) {
    // Valid indexes run from 0 to 15: 16 is the first one past the end, 99 is far past it and -1
    // lies below the start.
    for (int stored : {16, 99, -1}) {
        PlayerPrefs::SetInt(AvatarController::kAvatarKey, stored);
        Hub()->OpenProfilePanel();
        Step();
        EXPECT_EQ(Picture(std::string(kProfile) + "/Body/AvatarButton/Avatar"), AvatarSprite(0)) << stored;
        // Moving to another page makes the next round open the profile afresh with the new index.
        Hub()->OpenInventoryPanel();
        Step();
    }
}

// Every page of the main menu carries the column: its own tab neither reacts nor shows its background, and
// each other tab opens its page.
TEST_F(ProfileTest, EachMainMenuPagesOwnTabIsOffAndTheOthersOpenTheirPages) {
    struct Page {
        const char* panel;
        const char* ownTab;
        // A pointer to the hub's member function lets the table hold the call that opens each
        // page.
        void (PanelController::*open)();
    };
    const Page pages[] = {
        {"ProfilePanel", "ProfileTab", &PanelController::OpenProfilePanel},
        {"InventoryPanel", "InventoryTab", &PanelController::OpenInventoryPanel},
        {"PresentAdsPanel", "PresentAdsTab", &PanelController::OpenPresentADSPanel},
        {"SettingsPanel", "SettingsTab", &PanelController::OpenSettingsPanel},
    };
    // Four pages against four tabs give 16 pairs: 4 with the page's own tab and 12 that lead
    // elsewhere. The starting page is opened again for every pair, because the previous tap may
    // have moved away from it.
    for (const Page& from : pages) {
        const std::string tabs = std::string("Canvas/") + from.panel + "/LeftPanel/";
        for (const Page& to : pages) {
            (Hub()->*from.open)();
            Step();
            ASSERT_EQ(CurrentPanelName(), from.panel);
            // The rows are compared by address, which works only because both loops take them by
            // reference; copies would never be equal.
            if (&to == &from) {
                EXPECT_FALSE(Find(tabs + to.ownTab)->GetComponent<engine::Button>()->enabled()) << from.panel;
                EXPECT_FALSE(Find(tabs + to.ownTab)->GetComponent<engine::Image>()->enabled) << from.panel;
                // The current panel alone could not tell a tab that did nothing from one that
                // opened its own page again, so the number of views is compared too. What Tap
                // returns is ignored, since a disabled tab may refuse the tap.
                const std::size_t views = ScreenViews().size();
                (void)Tap(tabs + to.ownTab);
                EXPECT_EQ(ScreenViews().size(), views)
                    << "the page's own tab does not react on " << from.panel;
                EXPECT_EQ(CurrentPanelName(), from.panel);
                continue;
            }
            EXPECT_TRUE(Find(tabs + to.ownTab)->GetComponent<engine::Image>()->enabled) << from.panel;
            ASSERT_TRUE(Tap(tabs + to.ownTab));
            EXPECT_EQ(CurrentPanelName(), to.panel) << "from " << from.panel;
        }
    }
}

// A tap in the very first frame of the page, before any frame has run on it, already reaches a tab.
TEST_F(ProfileTest, ATapInThePagesFirstFrameReachesItsTab) {
    // OpenProfilePanel is called directly because a Step after it would already run the frame this
    // test has to avoid.
    Hub()->OpenProfilePanel(); // no frame runs before the tap
    ASSERT_TRUE(Tap(std::string(kProfile) + "/LeftPanel/SettingsTab"));
    EXPECT_EQ(CurrentPanelName(), "SettingsPanel");
}

TEST_F(ProfileTest, TheLeaderboardsShowTheBestScoresAfterOpeningsWithTheirDay) {
    UseSave({CaseEntry("4C"), CaseEntry("4C")});
    // The save holds two cases, opened one after the other through storage ids 0 and 1, so both
    // scores come from two real openings.
    for (int storageId : {0, 1}) {
        Hub()->OpenCasePanel(SimulatorType::Case, "4C", {storageId});
        Step();
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
        // The spin is not skipped here, so the wait has to outlast it before the inspect screen is
        // closed.
        Wait(11);
        Hub()->CloseInspectWeapon();
        Hub()->OpenInventoryPanel();
        Step();
    }
    ASSERT_EQ(PlayerPrefs::GetInt("Count"), 2);
    // The cast drops the fraction, as the labels show whole numbers: 12.75 earned would be
    // expected as "12".
    const auto earned = static_cast<long long>(PlayerPrefs::GetFloat("TotalEarned"));

    OpenProfile();
    EXPECT_EQ(Label(std::string(kProfile) + "/Body/Totals/Opened"), "2");
    EXPECT_EQ(Label(std::string(kProfile) + "/Body/Totals/Earned"), std::to_string(earned));
    // Clears the events of the openings, so the list compared below holds only what the
    // leaderboard button sends.
    ClearEvents();
    ASSERT_TRUE(Tap(std::string(kProfile) + "/Body/LeaderboardButton"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"OpenLeaderBoard"});
    ASSERT_TRUE(Shown("Canvas/LeaderboardPanel"));
    EXPECT_EQ(Label("Canvas/LeaderboardPanel/Window/Opened/Score"), "2");
    EXPECT_EQ(Label("Canvas/LeaderboardPanel/Window/Opened/Date"), "Best on 2026-12-23");
    EXPECT_EQ(Label("Canvas/LeaderboardPanel/Window/Earned/Score"), std::to_string(earned));
    // The games service has to hold the same best score as the window shows.
    EXPECT_EQ(platform::GamesService::Current().BestScore(LeaderboardIds::leaderboard_total_opened_cases()),
              2);
    ASSERT_TRUE(Tap("Canvas/LeaderboardPanel/Window/CloseButton"));
    EXPECT_FALSE(Shown("Canvas/LeaderboardPanel"));
    EXPECT_EQ(CurrentPanelName(), "ProfilePanel");
}

} // namespace
