// The reward panel: what the battle pass hands out on the inventory arrives listed, one row per item with its
// count and one for the coins, and leaves with Take or the back key.
#include "support/GameSceneFixture.h"

#include "game/data/CatalogueLookup.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/RewardReveal.h"
#include "game/storage/Storage.h"

#include <map>

namespace {

const std::string kPanel = "Canvas/RewardPanel";
const std::string kRows = kPanel + "/Window/List/Viewport/Content";

class RewardRevealTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Level 3 with the gold pass: the free and gold rewards of levels 1 to 3 are due at the next
        // inventory.
        engine::PlayerPrefs::SetInt(BattlePassCore::kStarsKey, 25);
        engine::PlayerPrefs::SetInt(BattlePassCore::kGoldPassKey, 1);
        entriesBefore = Storage::GetStorage().storageItems.size();
        Hub()->ReOpenPanel();
        Step();
    }
    std::string Row(int n, const std::string& part) {
        return kRows + "/rewardRow[" + std::to_string(n) + "]/" + part;
    }
    int Rows() { return Find(kRows)->childCount(); }
    std::size_t entriesBefore = 0;
};

TEST_F(RewardRevealTest, PassRewardsOnTheInventoryAreListedByItemWithTheirCountsAndTheCoins) {
    ASSERT_TRUE(Shown(kPanel)) << "the rewards arrived without a word";
    // What the panel lists is what the inventory gained: each item once with its count, then the coins.
    std::vector<std::pair<std::string, int>> expected;
    const auto& items = Storage::GetStorage().storageItems;
    ASSERT_GT(items.size(), entriesBefore);
    for (std::size_t i = entriesBefore; i < items.size(); ++i) {
        const Case* c = FindCase(items[i].itemId);
        const Box* b = FindBox(items[i].itemId);
        std::string name = c ? c->caseName : b ? b->boxName : FindWeapon(items[i].itemId)->weaponName;
        auto at = std::find_if(expected.begin(), expected.end(), [&](auto& e) { return e.first == name; });
        if (at == expected.end())
            expected.emplace_back(name, 1);
        else
            ++at->second;
    }
    ASSERT_EQ(Rows(), static_cast<int>(expected.size()) + 1);
    for (std::size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(expected[r].first);
        EXPECT_EQ(Label(Row(static_cast<int>(r), "Name")), expected[r].first);
        EXPECT_EQ(Label(Row(static_cast<int>(r), "Amount")), "x" + std::to_string(expected[r].second));
    }
    EXPECT_EQ(Label(Row(static_cast<int>(expected.size()), "Name")), "Coins");
    EXPECT_EQ(Label(Row(static_cast<int>(expected.size()), "Amount")), "90 coins"); // level 2's free coins

    ASSERT_TRUE(Tap(kPanel + "/Window/TakeButton"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Rows(), 0);
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[0]"))
        << "the inventory under the panel takes taps again";
}

TEST_F(RewardRevealTest, RewardsThatArriveWhileThePanelIsUpJoinItsListAndTheBackKeyTakesThem) {
    ASSERT_TRUE(Shown(kPanel));
    const int first = Rows();
    const std::string firstName = Label(Row(0, "Name"));
    engine::PlayerPrefs::SetInt(BattlePassCore::kStarsKey, 30); // level 4
    Hub()->ReOpenPanel();
    Step();
    EXPECT_GT(Rows(), first);
    EXPECT_EQ(Label(Row(0, "Name")), firstName) << "the earlier rewards stay at the top";
    Hub()->Back();
    Step();
    EXPECT_FALSE(Shown(kPanel));
    // Nothing new is due: the next showing of the inventory stays quiet.
    Hub()->ReOpenPanel();
    Step();
    EXPECT_FALSE(Shown(kPanel));
}

} // namespace
