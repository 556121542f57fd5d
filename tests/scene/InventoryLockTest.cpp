/*
 * Checks that a locked skin is kept out of selling everything, market sales and crafting until it
 * is unlocked. The first test locks through the tile's menu and follows the lock through the
 * screen, the market calls and a restart. The other two set the lock directly and query the
 * crafting rules and the lock lookup. Storage ids tie the steps together: they follow the order of
 * the items given to UseSave, starting at 0.
 */
#include "support/MarketFixture.h"

#include "game/inventory/CraftingRules.h"
#include "game/market/MarketTrade.h"
#include "game/storage/ItemLocks.h"

namespace {

// The lock a player puts on a skin from its tile's menu, on the real inventory screen.
class InventoryLockTest : public MarketFixture {
  protected:
    static constexpr const char* kSellAll = "Canvas/InventoryPanel/SellAllButton";
    static constexpr const char* kConfirm = "Canvas/InventoryPanel/SellAllItemPanel";
    ::testing::AssertionResult ToggleLock(int storageId) {
        // The tile is tapped first because the lock button sits in the menu that this opens.
        if (auto r = TapTile(TileFor(storageId)); !r) return r;
        return TapMenu(TileFor(storageId), "LockButton");
    }
    bool BadgeShown(int storageId) const {
        engine::GameObject* badge = TileFor(storageId)->gameObject()->Find("LockBadge");
        return badge && badge->activeSelf();
    }
};

TEST_F(InventoryLockTest, ALockedSkinStaysThroughSellAllAndOffersOnlyItsUnlock) {
    SetPrices({{1, 10}, {6, 5}});
    // Ids 0 and 2 are the same skin at 10 and id 1 costs 5. Locking id 2 must leave its twin, id
    // 0, for sale, so the total is 10 + 5 = 15.
    UseSave({Weapon(1), Weapon(6), Weapon(1)}, 100);
    ASSERT_TRUE(ToggleLock(2));
    EXPECT_TRUE(BadgeShown(2));
    EXPECT_FALSE(BadgeShown(0));
    // The stored text is the storage id, then the item id.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ItemLocks::kKey), "2/1");
    EXPECT_EQ(MenuLabel(TileFor(2), "LockButton/Text"), "Unlock to sell");
    std::vector<std::string> shown = MenuButtons(TileFor(2));
    for (const char* gone : {"SellButton", "FindInTheMarket", "CraftingButton"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), gone), 0) << gone;

    // Selling everything leaves it out of the total and of the sale.
    EXPECT_EQ(Label(kSellAll), "Sell all for <color=#FFE5BD>G 15</color>");
    ASSERT_TRUE(Tap(kSellAll));
    ASSERT_TRUE(Tap(std::string(kConfirm) + "/Window/Sell"));
    EXPECT_EQ(StorageIds(), std::vector<int>{2});
    // The sale paid 12 on top of the 100, less than the 15 on the button.
    EXPECT_FLOAT_EQ(Storage::Coins(), 112);

    // Neither the market nor crafting takes it, and the lock outlives a restart.
    EXPECT_FALSE(MarketTrade::Sell(Record(1), 2));
    EXPECT_FALSE(MarketTrade::CopyToSell(Record(1), std::nullopt).has_value());
    Relaunch();
    EXPECT_TRUE(BadgeShown(2));
    EXPECT_TRUE(ItemLocks::IsLocked(2));

    // Unlocked, it sells again.
    ASSERT_TRUE(ToggleLock(2));
    EXPECT_FALSE(BadgeShown(2));
    EXPECT_EQ(engine::PlayerPrefs::GetString(ItemLocks::kKey), "");
    shown = MenuButtons(TileFor(2));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "SellButton"), 1);
    EXPECT_TRUE(MarketTrade::Sell(Record(1), 2));
}

TEST_F(InventoryLockTest, CraftingNeverTakesALockedSkin) {
    std::vector<StorageItem> eleven(11, Weapon(1));
    UseSave(eleven, 100);
    ItemLocks::SetLocked(4, "1", true);
    std::vector<int> candidates = Crafting::Candidates(0);
    EXPECT_EQ(candidates.size(), 10u);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), 4), 0);
    // Ten ids, as many as the candidates have, so the locked id 4 is what makes this plan
    // impossible, not the number of skins.
    std::vector<int> withLocked = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(Crafting::PlanCraft(withLocked).possible);
    EXPECT_TRUE(Crafting::PlanCraft(candidates).possible);
}

TEST_F(InventoryLockTest, ALockDoesNotPassToAnotherItemGivenTheSameStorageId) {
    UseSave({Weapon(1), Weapon(6)}, 100);
    // Id 1 holds item 6, so the lock matches; asking about item 7 under the same id must not.
    ItemLocks::SetLocked(1, "6", true);
    EXPECT_TRUE(ItemLocks::IsLocked(1));
    EXPECT_FALSE(ItemLocks::IsLocked(1, "7")) << "the lock names the item as well as the id";
    EXPECT_FALSE(ItemLocks::IsLocked(0));
}

} // namespace
