// The statistics screen as the player reaches it: from the profile's button, after real openings.
#include "support/GameSceneFixture.h"

#include "game/common/LanguageContoller.h"
#include "game/common/NumberFormat.h"
#include "game/common/Settings.h"
#include "game/data/CatalogueLookup.h"
#include "game/stats/StatsPanelController.h"
#include "game/stats/TierBarItem.h"
#include "game/storage/Storage.h"

namespace {

constexpr const char* kStats = "Canvas/ProfilePanel/StatsPanel";
// Written out in full, as a constexpr C string cannot be joined from kStats at run time.
constexpr const char* kSummary = "Canvas/ProfilePanel/StatsPanel/Body/Summary";

class StatsPanelTest : public GameSceneFixture {
  protected:
    void TearDown() override {
        GameSceneFixture::TearDown();
        Settings::Init();
    }
    // Opens one case of that id on the opening screen, the drop shown at once; bought in the shop first, or
    // one that came free.
    void OpenCase(const std::string& caseId, bool bought = false) {
        Settings::SetSkipOpening(true);
        int entry = -1;
        if (bought) {
            Hub()->OpenShop();
            Step();
            ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_" + caseId));
            ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/BuyButton"));
            entry = Storage::GetStorage().storageItems.back().storageId;
        } else {
            entry = Storage::AddItem(ItemType::Case, caseId);
        }
        Hub()->OpenCasePanel(SimulatorType::Case, caseId, {entry});
        Step();
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
        Step(2);
        ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton")); // the drop is shown over the inventory
    }
    ::testing::AssertionResult ShowStats() {
        Hub()->OpenProfilePanel();
        Step();
        return Tap("Canvas/ProfilePanel/Body/StatsButton");
    }
    StatsPanelController* Controller() const { return Find(kStats)->GetComponent<StatsPanelController>(); }
    std::vector<TierBarItem*> Bars() const {
        std::vector<TierBarItem*> bars;
        engine::GameObject* row = Find(std::string(kStats) + "/Body/Chart/Bars");
        for (int i = 0; i < row->childCount(); ++i)
            if (auto* bar = row->GetChild(i)->GetComponent<TierBarItem>()) bars.push_back(bar);
        return bars;
    }
};

TEST_F(StatsPanelTest, BeforeAnyOpeningTheScreenSaysSoAndDrawsNothing) {
    ASSERT_TRUE(ShowStats());
    ASSERT_TRUE(Shown(kStats));
    EXPECT_EQ(Label(std::string(kSummary) + "/Openings"), "0");
    // With no openings there is nothing to compare, so the luck line carries words instead of a
    // figure.
    EXPECT_EQ(Label(std::string(kSummary) + "/Luck"), "not yet");
    EXPECT_TRUE(Shown(std::string(kStats) + "/Body/Empty"));
    EXPECT_TRUE(Bars().empty());
    // The back key closes the statistics and leaves the profile under them.
    Hub()->Back();
    Step();
    EXPECT_FALSE(Shown(kStats));
    EXPECT_EQ(CurrentPanelName(), "ProfilePanel");
}

TEST_F(StatsPanelTest, OpeningsShowAsTotalsLuckBarsAndALinePerContainer) {
    for (int i = 0; i < 4; ++i)
        OpenCase("1C", true);
    OpenCase("2C"); // a reward: it cost nothing
    ASSERT_TRUE(ShowStats());
    const PlayerStats& stats = Controller()->stats();
    ASSERT_EQ(stats.openings, 5);
    EXPECT_EQ(Label(std::string(kSummary) + "/Openings"), "5");
    const float spent = 4 * FindCase("1C")->price;
    EXPECT_EQ(Label(std::string(kSummary) + "/Spent"), NumberFormat::Format(spent, "0.##"));
    EXPECT_FALSE(Shown(std::string(kStats) + "/Body/Empty"));
    EXPECT_NE(Label(std::string(kSummary) + "/Luck").find("luckier than"), std::string::npos);

    // One bar pair per tier the two cases can drop; a tier that gave nothing has only its odds bar, and the
    // drawn heights keep the proportion of the drops.
    std::vector<TierBarItem*> bars = Bars();
    ASSERT_EQ(bars.size(), stats.tiers.size());
    long long observed = 0;
    const TierBarItem* most = nullptr;
    long long mostCount = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        observed += stats.tiers[i].observed;
        EXPECT_GT(bars[i]->expectedHeight(), 0);
        EXPECT_EQ(bars[i]->observedHeight() > 0, stats.tiers[i].observed > 0);
        if (stats.tiers[i].observed > mostCount) {
            mostCount = stats.tiers[i].observed;
            most = bars[i];
        }
    }
    EXPECT_EQ(observed, 5);
    ASSERT_NE(most, nullptr);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (stats.tiers[i].observed == 0) continue;
        EXPECT_NEAR(bars[i]->observedHeight() / most->observedHeight(),
                    static_cast<double>(stats.tiers[i].observed) / static_cast<double>(mostCount), 0.02);
    }

    const std::string list = std::string(kStats) + "/Body/List/Viewport/Content";
    ASSERT_EQ(Find(list)->childCount(), 2);
    EXPECT_EQ(Label(list + "/statsRow[0]/Name"), FindCase("1C")->caseName);
    EXPECT_EQ(Label(list + "/statsRow[0]/Openings"), "4 opened");
    EXPECT_EQ(Label(list + "/statsRow[1]/Openings"), "1 opened");

    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    Step();
    EXPECT_EQ(Label(list + "/statsRow[0]/Openings"), "открыто: 4");
    EXPECT_NE(Label(std::string(kSummary) + "/Luck").find("удачливее"), std::string::npos);
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

} // namespace
