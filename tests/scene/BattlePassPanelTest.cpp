/*
 * Checks the battle pass screen, its missions screen and the rewards both the pass and the
 * inventory hand out. Each test puts its own levels or missions into BattlePassCore, sets the
 * stars directly and then moves between screens by taps, reading labels, coins and saved keys.
 * Rewards and mission stars are granted when a screen is shown, so the order is content, stars,
 * then navigation. The helpers also take the reward panel away, so that the next tap reaches the
 * screen.
 */
#include "support/GameSceneFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/common/LanguageContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/progression/BattlePassCore.h"
#include "game/services/RewardedAds.h"
#include "game/storage/Storage.h"

using engine::PlayerPrefs;

namespace {

// Rewards are passed as text because the same field holds an amount for Gold and a case id for
// BattleCase. Both pictures are set whatever the type, so a level that exists has one to show.
Reward Level(int id, RewardBattleType freeType, std::string free, RewardBattleType goldType,
             std::string gold) {
    Reward r;
    r.id = id;
    r.rewardType = freeType;
    r.reward = std::move(free);
    r.rewardGoldType = goldType;
    r.rewardGold = std::move(gold);
    r.rewardSprite = engine::SpriteAt("Sprites/Pass/coins");
    r.rewardGoldSprite = engine::SpriteAt("Sprites/Pass/randomCase");
    return r;
}

// The Russian text is the English one with "ru " in front, so a label tells which language was
// used. No Ukrainian text is set, which the fallback check relies on.
Mission MakeMission(int id, MissionType type, int quantity, int stars, const char* en) {
    Mission m;
    m.id = id;
    m.missionType = type;
    m.quantity = quantity;
    m.reward = stars;
    m.missionEng = en;
    m.missionRus = std::string("ru ") + en;
    return m;
}

class BattlePassPanelTest : public GameSceneFixture {
  protected:
    // Works on a copy of the current content and puts it back whole, so whatever the change leaves
    // alone, such as the missions when only levels are replaced, stays as it was.
    void Use(std::function<void(ProgressionContent&)> change) {
        ProgressionContent content = BattlePassCore::Content();
        change(content);
        BattlePassCore::Use(std::move(content));
    }
    // Levels 1..count paying `level` coins free and 1000 × level gold.
    void UseCoinLevels(int count) {
        // Amounts differ by level, so the coin total tells what was paid: from a start of 2000,
        // levels 1 and 2 on the free track give 2003. Gold amounts are a thousand times larger and
        // cannot be mistaken for free ones.
        Use([count](ProgressionContent& c) {
            c.rewards.rewards.clear();
            for (int i = 1; i <= count; ++i)
                c.rewards.rewards.push_back(Level(i, RewardBattleType::Gold, std::to_string(i),
                                                  RewardBattleType::Gold, std::to_string(1000 * i)));
        });
    }
    // The rewards a screen hands out arrive on their panel, taken as a player would.
    void TakeRewards() {
        // Having no panel is not a failure, since a screen change with nothing new to pay shows
        // none.
        if (Shown("Canvas/RewardPanel")) {
            ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
        }
    }
    // Has to start from the inventory, whose bar holds the button. Opening the pass also pays the
    // levels reached so far, so coins may change here.
    void OpenPass() {
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/BattlePassButton"));
        TakeRewards();
    }
    // Takes the panel's name under Canvas. Showing the inventory can hand out rewards as well,
    // hence the second TakeRewards.
    void BackToInventory(const char* panel) {
        ASSERT_TRUE(Tap(std::string("Canvas/") + panel + "/TopBar/BackButton"));
        TakeRewards();
    }
    float Fill() const {
        return Find("Canvas/BattlePassPanel/ProgressWidget/Track/FillImage")
            ->GetComponent<engine::Image>()
            ->fillAmount;
    }
    // kTrack ends in a slash, ready for an item's name; kStrip does not, because it is also looked
    // up by itself.
    static constexpr const char* kTrack = "Canvas/BattlePassPanel/Track/Viewport/Content/";
    static constexpr const char* kStrip = "Canvas/BattlePassPanel/Preview/PreviewSet/Viewport/Content";
};

TEST_F(BattlePassPanelTest, TheProgressWidgetShowsTheLevelAndTheStarsTowardsTheNext) {
    UseCoinLevels(3);
    struct StarsCase {
        int stars;
        const char* level;
        const char* progress;
        float fill;
    };
    // A level takes 10 stars here. The text shows totals while the bar counts from the start of
    // the level: 9 stars fill 9/10, and 10 stars open level 2 with an empty bar, although the text
    // reads 10|20.
    for (const StarsCase& c : {StarsCase{9, "1", "9|10", 0.9f}, StarsCase{10, "2", "10|20", 0.0f}}) {
        BattlePassCore::SetCountOfStars(c.stars);
        OpenPass();
        EXPECT_EQ(Label("Canvas/BattlePassPanel/ProgressWidget/Star/LevelText"), c.level) << c.stars;
        EXPECT_EQ(Label("Canvas/BattlePassPanel/ProgressWidget/ProgressText"), c.progress) << c.stars;
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.stars;
        BackToInventory("BattlePassPanel");
    }
    EXPECT_EQ(Storage::Coins(), 2003.0f) << "showing the widget paid levels 1 and 2 once each";
    OpenPass();
    // Items count from 0, so rewardItem[1] is level 2, already paid, and rewardItem[2] is level 3,
    // not yet reached.
    EXPECT_TRUE(Shown(std::string(kTrack) + "rewardItem[1]/FreeButton/FreePassCheck"));
    EXPECT_FALSE(Shown(std::string(kTrack) + "rewardItem[2]/FreeButton/FreePassCheck"));
    BackToInventory("BattlePassPanel");

    // Stars past the end of the track show its last level, full.
    BattlePassCore::SetCountOfStars(60);
    OpenPass();
    EXPECT_EQ(Label("Canvas/BattlePassPanel/ProgressWidget/Star/LevelText"), "3");
    EXPECT_EQ(Label("Canvas/BattlePassPanel/ProgressWidget/ProgressText"), "60|30");
    // The text keeps the true 60 against the 30 at which the third level ends, but the bar stops
    // at 1.
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(BattlePassPanelTest, TheInventoryHandsOutUnlockedRewardsWhenItIsShown) {
    UseCoinLevels(3);
    BattlePassCore::SetCountOfStars(15);
    OpenPass();
    BackToInventory("BattlePassPanel");
    EXPECT_EQ(Storage::Coins(), 2003.0f);
    // Level 3 now pays 50 in place of 3, so its payment stands out: 2003 + 50 = 2053.
    Use([](ProgressionContent& c) { c.rewards.rewards[2].reward = "50"; });
    // 20 stars reach level 3 while the inventory is already up. Nothing is paid until it is shown
    // again, which the trip to the shop brings about.
    BattlePassCore::SetCountOfStars(20);
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
    // Tapped directly and not through BackToInventory, which would take the reward panel away
    // before its row is read.
    ASSERT_TRUE(Tap("Canvas/ShopPanel/TopBar/BackButton"));
    EXPECT_EQ(Storage::Coins(), 2053.0f) << "the inventory gave level 3 as it was shown";
    EXPECT_EQ(Label("Canvas/RewardPanel/Window/List/Viewport/Content/rewardRow[0]/Amount"), "50 coins");
    // The key also counts from 0, so the 2 at its end stands for level 3.
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD_/FreePass_check_2"), 1);
}

TEST_F(BattlePassPanelTest, TheGoldPassArrivesThroughTheRewardedAdAndPaysTheGoldLevelsReached) {
    UseCoinLevels(8);
    BattlePassCore::SetCountOfStars(44); // level 5
    OpenPass();
    // Free levels 1 to 5 pay 1 + 2 + 3 + 4 + 5 = 15 on top of the 2000 at the start.
    EXPECT_EQ(Storage::Coins(), 2015.0f);
    EXPECT_TRUE(Shown("Canvas/BattlePassPanel/LockGoldObject"));
    EXPECT_TRUE(Shown(std::string(kTrack) + "rewardItem[0]/GoldButton/GoldPassLock"));
    // Cleared first, so an action found after the tap can only have been put there by the tap.
    RewardedAds::onReward = nullptr;
    Wait(1.5f); // a rewarded ad loads: the button takes taps once one is ready
    ASSERT_TRUE(RewardedAds::IsReady());
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/GoldPassButton"));
    ASSERT_TRUE(RewardedAds::onReward) << "the unlock waits on the rewarded ad";
    EXPECT_FALSE(BattlePassCore::IsGoldPassBought()) << "nothing is unlocked before the ad pays";
    // Calls the waiting action by hand instead of playing the ad through, so this test does not
    // depend on how long an ad runs.
    RewardedAds::onReward(); // the ad reports its reward
    Step();
    EXPECT_TRUE(BattlePassCore::IsGoldPassBought());
    EXPECT_FALSE(Shown("Canvas/BattlePassPanel/GoldPassButton"));
    EXPECT_FALSE(Shown("Canvas/BattlePassPanel/LockGoldObject"));
    // Item 4 is level 5, the last one reached; item 5 is level 6 and must stay unchecked.
    EXPECT_TRUE(Shown(std::string(kTrack) + "rewardItem[4]/GoldButton/GoldPassCheck"));
    EXPECT_FALSE(Shown(std::string(kTrack) + "rewardItem[5]/GoldButton/GoldPassCheck"));
    EXPECT_EQ(Storage::Coins(), 2015.0f + 1000 * (1 + 2 + 3 + 4 + 5))
        << "levels 1 to 5 on the gold track, once";

    // The content is put in again after the launch, but the purchase is not repeated, so the
    // hidden button shows that ownership was saved.
    Relaunch();
    UseCoinLevels(8);
    OpenPass();
    EXPECT_FALSE(Shown("Canvas/BattlePassPanel/GoldPassButton")) << "an owned pass hides the button";
}

TEST_F(BattlePassPanelTest, ABattleCasePreviewListsItsSkinsWithoutStatTrakTwins) {
    // Uses a case from the game's own data, as the skins listed must match what CaseContents gives
    // for it.
    const std::string caseId = BattlePassCore::CaseDatabase().cases.at(0).caseId;
    Use([&](ProgressionContent& c) {
        c.rewards.rewards = {Level(1, RewardBattleType::Gold, "5", RewardBattleType::Gold, "10"),
                             Level(2, RewardBattleType::BattleCase, caseId, RewardBattleType::Gold, "20")};
    });
    OpenPass();
    EXPECT_EQ(Label("Canvas/BattlePassPanel/Preview/InspectName"), "Coins 10")
        << "the preview opens on level 1's gold";
    EXPECT_FALSE(Shown("Canvas/BattlePassPanel/Preview/PreviewSet"));
    ASSERT_TRUE(Tap(std::string(kTrack) + "rewardItem[1]/FreeButton"));
    Step();
    std::vector<std::string> expected;
    for (const Weapon* w : CaseContents(caseId))
        if (!w->isStatTrack) expected.push_back(w->weaponName);
    ASSERT_FALSE(expected.empty());
    // Without a twin to leave out, the two lists would be equal and the test would prove nothing.
    ASSERT_LT(expected.size(), CaseContents(caseId).size()) << "the case has StatTrak twins to leave out";
    engine::GameObject* strip = Find(kStrip);
    ASSERT_EQ(strip->childCount(), static_cast<int>(expected.size()));
    // "*[i]" picks the child by position, whatever its name, so this checks the order of the strip
    // as well as its content.
    for (int i = 0; i < strip->childCount(); ++i)
        EXPECT_EQ(Label(std::string(kStrip) + "/*[" + std::to_string(i) + "]/WeaponName"), expected[i]);
    EXPECT_EQ(Label("Canvas/BattlePassPanel/Preview/InspectName"), expected[0]);
    EXPECT_TRUE(Shown("Canvas/BattlePassPanel/Preview/RarityName"));
}

TEST_F(BattlePassPanelTest, MissionsListWhatIsLeftAndPayTheirStarsOncePerDayOnTheNextScreen) {
    // The pinned day is a Wednesday: today's window starts at index 3.
    Use([](ProgressionContent& c) {
        // Counting from index 3 and wrapping round, the list begins with cases, then craft, then
        // gift. That is why "cases" is expected first, and "craft" once it is done.
        c.dailyMissions.missions = {
            MakeMission(1, MissionType::Gift, 1, 1, "gift"), MakeMission(2, MissionType::Sell, 9, 1, "sell"),
            MakeMission(3, MissionType::Buy, 9, 1, "buy"), MakeMission(4, MissionType::Case, 3, 4, "cases"),
            MakeMission(5, MissionType::Craft, 9, 1, "craft")};
        // This mission belongs to the other list, which the screen shows in a panel of its own
        // beside the daily ones.
        c.missions.missions = {MakeMission(6, MissionType::Box, 2, 3, "boxes")};
    });
    const std::string daily = "Canvas/BattlePassTasksPanel/Daily/Content";
    OpenPass();
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/MissionsButton"));
    ASSERT_EQ(Find(daily)->childCount(), 5);
    EXPECT_EQ(Label(daily + "/missionItem[0]/MissionText"), "cases");
    EXPECT_EQ(Label(daily + "/missionItem[0]/ProgressText"), "0|3");
    EXPECT_EQ(Label(daily + "/missionItem[0]/StarsText"), "4");
    EXPECT_EQ(Label("Canvas/BattlePassTasksPanel/Missions/Viewport/Content/missionItem[0]/MissionText"),
              "boxes");

    // Sets the day's counter straight to the 3 the mission asks for, with no cases opened. The
    // stars follow only when the next screen is shown.
    PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(), 3);
    ASSERT_TRUE(Tap("Canvas/BattlePassTasksPanel/TopBar/BackButton")); // to the pass: the stars are granted
    EXPECT_EQ(BattlePassCore::CountOfStars(), 4);
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/MissionsButton"));
    Step();
    EXPECT_EQ(Find(daily)->childCount(), 4) << "the completed mission is no longer listed";
    EXPECT_EQ(Label(daily + "/missionItem[0]/MissionText"), "craft");
    ASSERT_TRUE(Tap("Canvas/BattlePassTasksPanel/TopBar/BackButton"));
    // The counter still stands at 3 here, so a second payment would make 8.
    EXPECT_EQ(BattlePassCore::CountOfStars(), 4) << "once only that day";

    // The label is read after the missions screen is opened again, so its rows are checked as
    // filled in the new language.
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/MissionsButton"));
    EXPECT_EQ(Label(daily + "/missionItem[0]/MissionText"), "ru craft");
    ASSERT_TRUE(Tap("Canvas/BattlePassTasksPanel/TopBar/BackButton"));
    LanguageContoller::ChangeLanguage(SystemLanguage::Ukrainian);
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/MissionsButton"));
    EXPECT_EQ(Label(daily + "/missionItem[0]/MissionText"), "craft")
        << "with no Ukrainian text, English shows";
    // The language is set through a static call, so English is put back for whatever runs next.
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

TEST_F(BattlePassPanelTest, TheNextRewardsWidgetHidesPicturesPastTheLastLevel) {
    UseCoinLevels(3);
    BattlePassCore::SetCountOfStars(15); // level 2: the next levels are 3 and 4, and only 3 exists
    OpenPass();
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/MissionsButton"));
    const std::string next = "Canvas/BattlePassTasksPanel/NextRewards/";
    EXPECT_EQ(Label(next + "FreeFirst/Level"), "3");
    // The number is shown even though level 4 does not exist; only the picture is hidden.
    EXPECT_EQ(Label(next + "GoldSecond/Level"), "4");
    EXPECT_TRUE(Shown(next + "FreeFirst/Picture"));
    EXPECT_FALSE(Shown(next + "FreeSecond/Picture"));
    EXPECT_FALSE(Shown(next + "GoldSecond/Picture"));
    // The gold pass has not been bought, so an existing gold level shows its picture and a lock.
    EXPECT_TRUE(Shown(next + "GoldFirst/Lock"));
}

} // namespace
