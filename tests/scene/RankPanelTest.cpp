/*
 * Checks the rank ladder: which rank counts as current, how the climb is drawn, and when prizes
 * are paid and offered. Each test writes a ladder into the battle pass content, adds points
 * through Storage and opens the rank screen, since reached ranks are worked out from those two
 * together. Two walks over the ladder behave differently: the climb ends at the first unreached
 * rank, while prizes look at every reached one. Collected prizes are remembered in PlayerPrefs
 * under the rank's name, which is why names matter as much as positions.
 */
#include "support/GameSceneFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/data/CatalogueLookup.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"

using engine::PlayerPrefs;

namespace {

// The picture depends on the parity of the threshold, so 10 points takes "Sprites/Ranks/2" and an
// odd number takes "1". The meaning of reward follows the type: an amount for gold and gifts, a
// catalogue id for a weapon.
Rank MakeRank(const char* name, int points, RewardRankType type = RewardRankType::Gold, int reward = 100) {
    Rank r;
    r.rankName = name;
    r.points = points;
    r.type = type;
    r.reward = reward;
    r.sprite = engine::SpriteAt(std::string("Sprites/Ranks/") + (points % 2 ? "1" : "2"));
    return r;
}

// The rank screen over the battle pass, on a ladder each test writes.
class RankPanelTest : public GameSceneFixture {
  protected:
    // Copies the current content and replaces only its ranks, so the rest of the battle pass stays
    // as loaded. Call it before opening the screen that should show the ladder.
    void UseRanks(std::vector<Rank> ranks) {
        ProgressionContent content = BattlePassCore::Content();
        content.ranks.ranks = std::move(ranks);
        BattlePassCore::Use(std::move(content));
    }
    // From the inventory, or from the pass when the ranks were closed back to it.
    void OpenRanks() {
        if (!Shown("Canvas/BattlePassPanel")) {
            ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/BattlePassButton"));
        }
        ASSERT_TRUE(Tap("Canvas/BattlePassPanel/TopBar/RankButton"));
    }
    void CloseRanks() { ASSERT_TRUE(Tap("Canvas/RankPanel/TopBar/BackButton")); }
    bool PrizeShown() const { return Shown("Canvas/RankPanel/PrizePanel"); }
    // The next waiting prize appears a moment after the tap, not at once. The wait covers that
    // gap, so callers can check straight away whether another one follows.
    void TakePrize() {
        ASSERT_TRUE(Tap("Canvas/RankPanel/PrizePanel/Window/TakeButton"));
        Wait(0.15f);
    }
    float StripX() const {
        return Find("Canvas/RankPanel/Strip/Viewport/Content")->transform()->localPosition().x;
    }
    static constexpr const char* kSegments = "Canvas/RankPanel/Strip/Viewport/Content/";
};

TEST_F(RankPanelTest, WithNoRankReachedTheFirstSegmentIsClimbedAndNothingIsWrittenOrOffered) {
    UseRanks({MakeRank("Alpha", 10), MakeRank("Beta", 50)});
    // Index 7 does not exist on this ladder, so finding it unchanged shows that the screen wrote
    // nothing, not even a default of 0.
    PlayerPrefs::SetInt("RankCurrent", 7);
    OpenRanks();
    EXPECT_EQ(PlayerPrefs::GetInt("RankCurrent"), 7) << "no rank reached, the stored value stays";
    EXPECT_EQ(Label(std::string(kSegments) + "0/CurrentPoints"), "0 xp");
    EXPECT_EQ(Label(std::string(kSegments) + "0/CurrentProgress"), "0%");
    EXPECT_TRUE(Shown(std::string(kSegments) + "0/NoRank"));
    EXPECT_FALSE(Shown(std::string(kSegments) + "1/CurrentPoints"));
    EXPECT_EQ(Label("Canvas/RankPanel/Header/RankName"), "No rank yet");
    EXPECT_EQ(Label("Canvas/RankPanel/Header/CasesCount"),
              "<alpha=#60>Total cases opened         <alpha=#FF>0");
    EXPECT_FALSE(PrizeShown());
}

TEST_F(RankPanelTest, TheClimbStopsAtTheFirstUnreachedRankWhilePrizesComeOneAtATimeFromAnyReachedRank) {
    // With 30 points Alpha (10) and Gamma (20) are reached, while Beta (50) and Delta (900) are
    // not. The current rank stays at index 0, because the climb stops at Beta, but Alpha and Gamma
    // both owe a prize.
    UseRanks({MakeRank("Alpha", 10, RewardRankType::Gold, 1), MakeRank("Beta", 50),
              MakeRank("Gamma", 20, RewardRankType::Gift, 2), MakeRank("Delta", 900)});
    OpenRanks();
    // The strip's position with no points is the reference for the scroll check below, so it is
    // taken before any are added.
    const float start = StripX();
    CloseRanks();
    Storage::AddPoints(30);
    OpenRanks();
    EXPECT_EQ(PlayerPrefs::GetInt("RankCurrent"), 0) << "Gamma's lower threshold does not count past Beta";
    EXPECT_EQ(Label("Canvas/RankPanel/Header/RankName"), "Alpha");
    EXPECT_EQ(Label(std::string(kSegments) + "1/CurrentProgress"), "50%") << "(30 - 10) / (50 - 10)";
    EXPECT_TRUE(Shown(std::string(kSegments) + "0/Arrow")) << "the last reached rank carries the arrow";
    EXPECT_FLOAT_EQ(StripX(), start - 300) << "the strip scrolls to the climbed segment";
    // The line and the label measure different things. The line fills from zero, 30 / 50 = 0.6,
    // whereas the label gives the share between the two thresholds, 50%.
    EXPECT_FLOAT_EQ(
        Find(std::string(kSegments) + "1/ProgressLine")->GetComponent<engine::Image>()->fillAmount,
        30.0f / 50.0f);

    ASSERT_TRUE(PrizeShown());
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/RangName"), "Alpha");
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/RewardText"), "GOLD");
    EXPECT_FALSE(Shown("Canvas/RankPanel/PrizePanel/Window/PrizeWell/CountPanel"))
        << "an amount of 1 needs no badge";
    // Checked before the take button is tapped: the coin and the "collected" mark are already
    // stored while the prize is on show. Taking it only closes the window and lets the next one
    // come.
    EXPECT_EQ(Storage::Coins(), 2001.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Alpha"), 1);

    // Tapped directly instead of through TakePrize, whose wait would hide the short gap between
    // two prizes.
    ASSERT_TRUE(Tap("Canvas/RankPanel/PrizePanel/Window/TakeButton"));
    EXPECT_FALSE(PrizeShown()) << "the next prize waits a moment";
    Wait(0.15f);
    ASSERT_TRUE(PrizeShown());
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/RangName"), "Gamma");
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/RewardText"), "GIFT");
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/PrizeWell/CountPanel/Count"), "<size=28>x</size>2");
    TakePrize();
    EXPECT_FALSE(PrizeShown());
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 3u) << "the welcome gift and two prize gifts";

    Relaunch();
    // The ladder is written again for the new launch. The same names are what link these ranks to
    // the stored marks, although the types and amounts now differ.
    UseRanks({MakeRank("Alpha", 10), MakeRank("Beta", 50), MakeRank("Gamma", 20), MakeRank("Delta", 900)});
    OpenRanks();
    EXPECT_FALSE(PrizeShown()) << "collected prizes stay collected";
}

TEST_F(RankPanelTest, RanksSharingANameShareOnePrizeAndAWeaponPrizeShowsTheWeapon) {
    // Thresholds of 0 are reached without any points. The first Twin pays 5 and marks the name, so
    // the second is taken as collected and its 7 is never added: 2005 coins and not 2012. For
    // Gear, 340 is a weapon id, so no count badge may show it as an amount.
    UseRanks({MakeRank("Twin", 0, RewardRankType::Gold, 5), MakeRank("Twin", 0, RewardRankType::Gold, 7),
              MakeRank("Gear", 0, RewardRankType::Weapon, 340)});
    OpenRanks();
    ASSERT_TRUE(PrizeShown());
    TakePrize();
    ASSERT_TRUE(PrizeShown());
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/RangName"), "Gear");
    EXPECT_EQ(Label("Canvas/RankPanel/PrizePanel/Window/RewardText"), FindWeaponById(340)->weaponName);
    EXPECT_FALSE(Shown("Canvas/RankPanel/PrizePanel/Window/PrizeWell/CountPanel"));
    TakePrize();
    EXPECT_FALSE(PrizeShown());
    EXPECT_EQ(Storage::Coins(), 2005.0f) << "the second Twin was collected with the first";
    EXPECT_EQ(Storage::GetStorage().storageItems.back().itemId, "340");
    EXPECT_EQ(PlayerPrefs::GetInt("RankCurrent"), 2);
}

TEST_F(RankPanelTest, TheBadgeShowsWhileAReachedPrizeWaitsEvenPastAnUnreachedRank) {
    UseRanks({MakeRank("Alpha", 10), MakeRank("Beta", 500), MakeRank("Gamma", 20)});
    const std::string badge = "Canvas/BattlePassPanel/TopBar/RankButton/Notification";
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/BattlePassButton"));
    EXPECT_FALSE(Shown(badge));
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/TopBar/BackButton"));
    // 25 points reach Alpha (10) and Gamma (20) but not Beta (500), so the badge depends on a rank
    // that lies beyond an unreached one.
    Storage::AddPoints(25);
    PlayerPrefs::SetInt("Alpha", 1); // Alpha is collected, Gamma is not
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/BattlePassButton"));
    EXPECT_TRUE(Shown(badge));
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/TopBar/RankButton"));
    TakePrize();
    CloseRanks();
    EXPECT_FALSE(Shown(badge)) << "closing the ranks refreshes the pass";
}

TEST_F(RankPanelTest, ANewRankSlidesInOverTheOpenScreenAndATapLeadsToItsPrize) {
    UseRanks({MakeRank("Alpha", 10), MakeRank("Beta", 50)});
    const std::string banner = "Canvas/RankUpNotice/Banner";
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
    Step(30);
    EXPECT_FALSE(Shown(banner));
    // 12 points pass Alpha's 10. The frames that follow give the game time to notice the change
    // and slide the banner in.
    Storage::AddPoints(12);
    Step(30);
    ASSERT_TRUE(Shown(banner)) << "over the shop";
    EXPECT_EQ(Label(banner + "/RankName"), "Alpha");
    Wait(4.0f);
    EXPECT_FALSE(Shown(banner)) << "it slides away by itself";

    ASSERT_TRUE(Tap("Canvas/ShopPanel/TopBar/BackButton"));
    EXPECT_TRUE(Shown("Canvas/InventoryPanel/NavBar/BattlePassButton/Notification"))
        << "the Pass button's badge";
    // Brings the total to 52, past Beta's 50, which calls up a second banner. The tap must come
    // while it is still out, as it leaves by itself after a few seconds.
    Storage::AddPoints(40);
    Step(30);
    ASSERT_TRUE(Tap(banner));
    EXPECT_TRUE(Shown("Canvas/RankPanel"));
    EXPECT_TRUE(Shown("Canvas/RankPanel/PrizePanel"));
    EXPECT_FALSE(Shown(banner));
}

} // namespace
