#include "support/InventoryFixture.h"

#include "engine/ui/Slider.h"
#include "game/common/NumberFormat.h"

namespace {

// A new player's first session: accept the agreement, buy cases, open them from the inventory, sell a drop,
// sell the rest, and watch the balance follow.
class InventoryLoopTest : public InventoryFixture {
  protected:
    InventoryLoopTest() { freshInstall = true; }

    std::string Balance() const { return Label("Canvas/InventoryPanel/TopBar/Coins/MoneyText"); }
    static std::string Shown(float coins) { return NumberFormat::Format(coins, "#.##"); }
    int Weapons() const {
        int n = 0;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            n += e.itemType == ItemType::Weapon;
        return n;
    }
    // Opens the newest case of the inventory and waits out the spin; returns the drop's storage id.
    int OpenNewestCase() {
        Item* tile = nullptr;
        for (Item* t : Tiles())
            if (t->_itemType == ItemType::Case && !tile) tile = t;
        EXPECT_TRUE(tile);
        if (!tile) return -1;
        EXPECT_TRUE(TapTile(tile));
        EXPECT_TRUE(TapMenu(tile, "InspectOpenButton"));
        EXPECT_EQ(CurrentPanelName(), "OpenCasePanel");
        EXPECT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
        Wait(11);
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_TRUE(GameSceneFixture::Shown("Canvas/InspectWeapon"))
            << "the drop is shown over the inventory";
        EXPECT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
        // The opening flow saves the drop after it has shown the inventory behind the inspect screen, so the
        // drop's tile comes with the next visit of the inventory.
        EXPECT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
        EXPECT_TRUE(Tap("Canvas/ShopPanel/TopBar/BackButton"));
        return Storage::GetStorage().storageItems.back().storageId;
    }
};

TEST_F(InventoryLoopTest, BuyOpenSellAndSellAll) {
    ASSERT_EQ(CurrentPanelName(), "ShopPanel");
    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
    ASSERT_TRUE(Tap("Canvas/GiftPanel/Window/LaterButton"));

    ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C"));
    Find("Canvas/BuyPanel/Window/Slider")->GetComponent<engine::Slider>()->SetValue(3);
    ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/BuyButton"));
    ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_FLOAT_EQ(Storage::Coins(), 1700);
    EXPECT_EQ(Balance(), "1700");
    EXPECT_EQ(Tiles().size(), 4u) << "three cases and the welcome gift";

    int drop = OpenNewestCase();
    ASSERT_EQ(Weapons(), 1);
    Item* dropTile = TileFor(drop);
    ASSERT_TRUE(dropTile && dropTile->currentWeapon);
    const float price = dropTile->currentWeapon->price;
    ASSERT_TRUE(TapTile(dropTile));
    ASSERT_TRUE(TapMenu(dropTile, "SellButton"));
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/SellPanel/Window/SellButton"));
    EXPECT_EQ(Weapons(), 0);
    EXPECT_FLOAT_EQ(Storage::Coins(), 1700 + price);
    EXPECT_EQ(Balance(), Shown(1700 + price));

    OpenNewestCase();
    OpenNewestCase();
    ASSERT_EQ(Weapons(), 2);
    const float before = Storage::Coins();
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/SellAllButton"));
    const float paid = std::stof(Label("Canvas/InventoryPanel/SellAllItemPanel/Window/RealPrice"));
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/SellAllItemPanel/Window/Sell"));
    EXPECT_EQ(Weapons(), 0);
    EXPECT_NEAR(Storage::Coins(), before + paid, 0.01f);
    EXPECT_EQ(Balance(), Shown(Storage::Coins()));
    EXPECT_EQ(Tiles().size(), 1u) << "only the welcome gift is left";

    Relaunch();
    EXPECT_EQ(Balance(), Shown(Storage::Coins()));
    EXPECT_EQ(Weapons(), 0);
}

} // namespace
