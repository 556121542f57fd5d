/*
 * Drives the shop and its buy panel with taps and slider moves, then compares labels, panels,
 * coins, stored items and events with prices worked out by hand. Each test goes through OpenShop,
 * which replaces the save, so balances and counts start from known values. From there a tile tap
 * opens the buy panel, Slide sets the amount, and a buy button changes coins and items in Storage,
 * which Bought and Storage::Coins read back. A rewarded ad needs time to load, so the tests that
 * want one wait first. RewardedAds::onReward is shared between tests and has to be cleared after
 * each.
 */
#include "support/InventoryFixture.h"

#include "engine/ui/Slider.h"
#include "game/services/RewardedAds.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopItem.h"
#include "platform/ads/AdNetwork.h"

namespace {

class ShopPanelTest : public InventoryFixture {
  protected:
    static constexpr const char* kShop = "Canvas/ShopPanel/Shop/Viewport/Content";
    static constexpr const char* kBuy = "Canvas/BuyPanel";

    void TearDown() override {
        // The handler is static and stays set after it has run. The advertisement test expects it
        // empty at its start, so a leftover from an earlier test would fail it.
        RewardedAds::onReward = nullptr;
        InventoryFixture::TearDown();
    }
    static std::string TileOf(const std::string& id) { return std::string(kShop) + "/ShopItem_" + id; }
    // Opens the shop with this balance and an inventory holding only the gift.
    void OpenShop(float coins) {
        // The gift is the only entry, so a tile count after a purchase is one more than the number
        // bought.
        UseSave({GiftEntry()}, coins);
        Hub()->OpenShop();
        Step();
    }
    engine::Slider* Amount() const {
        return Find(std::string(kBuy) + "/Window/Slider")->GetComponent<engine::Slider>();
    }
    // Moves the slider as a finger would: the value changes and the panel follows.
    void Slide(float value) {
        Amount()->SetValue(value);
        Step();
    }
    // Counts entries, not a quantity field: three bought copies are three entries with the same
    // itemId, and an id that is not stored gives 0.
    int Bought(const std::string& id) const {
        int n = 0;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            n += e.itemId == id;
        return n;
    }
    // Counts exact matches in the event names recorded so far. A test that buys more than once has
    // to call ClearEvents in between to count a single purchase.
    int BuyEvents() const {
        int n = 0;
        for (const std::string& e : EventNames())
            n += e == "buy_coins";
        return n;
    }
};

TEST_F(ShopPanelTest, EveryCaseAndBoxHasATileWithItsPriceOrTheAdvertisementMark) {
    OpenShop(500);
    engine::GameObject* content = Find(kShop);
    const auto& cases = DataBaseHandler::CaseDatabase().cases;
    const auto& boxes = DataBaseHandler::BoxDatabase().boxes;
    // This count has to hold before the loop, which asks the grid for a child at each case index.
    ASSERT_EQ(content->childCount(), static_cast<int>(cases.size() + boxes.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(content->GetChild(static_cast<int>(i))->name(), "ShopItem_" + cases[i].caseId);
    // Boxes follow the cases in the grid, so the first box sits at the index equal to the number
    // of cases.
    EXPECT_EQ(content->GetChild(static_cast<int>(cases.size()))->name(), "ShopItem_" + boxes[0].boxId);

    EXPECT_EQ(Label(TileOf("4C") + "/CaseName"), "Frostline Case");
    EXPECT_EQ(Label(TileOf("4C") + "/PriceText"), "150");
    EXPECT_TRUE(Shown(TileOf("4C") + "/Gold"));
    EXPECT_FALSE(Shown(TileOf("4C") + "/Ads"));
    EXPECT_EQ(Find(TileOf("4C") + "/Sprite")->GetComponent<engine::Image>()->overrideSprite.path,
              "Sprites/Cases/4C");
    EXPECT_EQ(Label(TileOf("7B") + "/CaseName"), "Kitsu Festival Box");
    EXPECT_EQ(Label(TileOf("7B") + "/PriceText"), "32");

    // The case priced 0 is handed out for an advertisement instead of sold.
    EXPECT_FALSE(Shown(TileOf("8C") + "/PriceText"));
    EXPECT_FALSE(Shown(TileOf("8C") + "/Gold"));
    EXPECT_TRUE(Shown(TileOf("8C") + "/Ads"));
    // The flag on the component is checked as well as the visible parts, since the tile could look
    // right and still be set up for a sale.
    EXPECT_TRUE(Find(TileOf("8C"))->GetComponent<ShopItem>()->_isAds);
}

TEST_F(ShopPanelTest, BuyingThreeCasesChargesTheTotalAndPutsThemInTheInventory) {
    OpenShop(500);
    ASSERT_TRUE(Tap(TileOf("4C")));
    ASSERT_TRUE(Shown(kBuy));
    EXPECT_EQ(CurrentPanelName(), "ShopPanel") << "the buy panel opens over the shop";
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/CaseName"), "Frostline Case");
    EXPECT_EQ(
        Find(std::string(kBuy) + "/Window/CaseLogo")->GetComponent<engine::Image>()->overrideSprite.path,
        "Sprites/Cases/4C");
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/AmountCount"), "1");
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/PriceText"), "150");

    // Three at 150 make 450, which 500 coins still cover, so the warning stays hidden.
    Slide(3);
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/AmountCount"), "3");
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/PriceText"), "450");
    EXPECT_FALSE(Shown(std::string(kBuy) + "/Window/NotEnoughMoney"));
    ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/BuyButton"));

    EXPECT_FLOAT_EQ(Storage::Coins(), 50);
    EXPECT_EQ(Bought("4C"), 3);
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // Three cases and the gift from OpenShop make four tiles.
    EXPECT_EQ(Tiles().size(), 4u) << "the bought cases are in the grid";
    // The event is sent once for the purchase, not once for each of the three copies.
    EXPECT_EQ(BuyEvents(), 1);

    // Restarting the game makes the next two checks read what was saved rather than what was still
    // in memory.
    Relaunch();
    EXPECT_EQ(Bought("4C"), 3) << "the purchase is on disk";
    EXPECT_FLOAT_EQ(Storage::Coins(), 50);
}

TEST_F(ShopPanelTest, TheOddsShowBeforeBuyingAndBuyAndOpenGoesStraightToTheOpening) {
    OpenShop(500);
    ASSERT_TRUE(Tap(TileOf("4C")));
    EXPECT_FALSE(Shown(std::string(kBuy) + "/OddsPanel"));
    ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/OddsButton"));
    ASSERT_TRUE(Shown(std::string(kBuy) + "/OddsPanel"));
    const std::string list = std::string(kBuy) + "/OddsPanel/Window/List/Viewport/Content";
    EXPECT_GT(Find(list)->childCount(), 3) << "every possible drop of the case has its row";
    // Only the number is looked for, because the label may carry other text around the price.
    EXPECT_NE(Label(std::string(kBuy) + "/OddsPanel/Window/Price").find("150"), std::string::npos);
    EXPECT_FLOAT_EQ(Storage::Coins(), 500) << "reading the odds costs nothing";
    ASSERT_TRUE(Tap(std::string(kBuy) + "/OddsPanel/Window/CloseButton"));

    // Two at 150 cost 300, which leaves 200 of the 500 coins.
    Slide(2);
    ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/BuyAndOpenButton"));
    EXPECT_FLOAT_EQ(Storage::Coins(), 200);
    EXPECT_EQ(Bought("4C"), 2);
    EXPECT_EQ(CurrentPanelName(), "OpenCasePanel");
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    EXPECT_EQ(Bought("4C"), 1) << "the opening used one of the two";
}

// One row of the purchase table: the balance and slider setting to start from, and the coins and
// stored copies expected afterwards.
struct PurchaseCase {
    const char* what;
    float coins;
    // Copied to the slider's wholeNumbers; false lets it stand on a fraction such as 2.5.
    bool wholeSteps;
    float amount;
    bool bought;
    float coinsAfter;
    // Copies of 4C in storage after the tap, which can differ from the amount when that is a
    // fraction.
    int entries;
};

TEST_F(ShopPanelTest, APurchaseIsAllowedUpToTheBalanceAndRefusedBeyondIt) {
    // At 150 a case, 300 pays for exactly two and 299 does not. An amount of 2.5 costs 375,
    // leaving 625 of 1000, yet gives three entries: the price follows the fraction while the count
    // goes up to the next whole. A hundred cost 15000, the full balance.
    const PurchaseCase cases[] = {
        {"the exact balance", 300, true, 2, true, 0, 2},
        {"one coin short", 299, true, 2, false, 299, 0},
        {"two and a half on a free slider", 1000, false, 2.5f, true, 625, 3},
        {"a hundred", 15000, true, 100, true, 0, 100},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh save for each row keeps the copies bought by the row before out of Bought.
        OpenShop(c.coins);
        ClearEvents();
        ASSERT_TRUE(Tap(TileOf("4C")));
        // Set before the slide, so that 2.5 reaches a slider which already accepts fractions.
        Amount()->wholeNumbers = c.wholeSteps;
        Slide(c.amount);
        EXPECT_EQ(Shown(std::string(kBuy) + "/Window/NotEnoughMoney"), !c.bought);
        ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/BuyButton"));
        EXPECT_FALSE(Shown(kBuy));
        EXPECT_FLOAT_EQ(Storage::Coins(), c.coinsAfter);
        EXPECT_EQ(Bought("4C"), c.entries);
        // A refused purchase closes the buy panel too, but offers coins over the shop instead of
        // moving on to the inventory.
        EXPECT_EQ(Shown("Canvas/AddMoneyPanel"), !c.bought);
        EXPECT_EQ(BuyEvents(), c.bought ? 1 : 0);
        EXPECT_EQ(CurrentPanelName(), c.bought ? "InventoryPanel" : "ShopPanel");
        // The refused row leaves this panel open, and the next row, which buys, expects it hidden.
        Find("Canvas/AddMoneyPanel")->SetActive(false);
    }
}

TEST_F(ShopPanelTest, TheWarningFollowsTheSliderAndTheAddMoneyPanelLeadsToFreeCoins) {
    OpenShop(400);
    ASSERT_TRUE(Tap(TileOf("4C")));
    const std::string warning = std::string(kBuy) + "/Window/NotEnoughMoney";
    // With 400 coins, two cases cost 300 and fit, three cost 450 and do not; going back to two
    // must clear the warning again. The list ends on 100, beyond the balance, because the tap on
    // the buy button below has to be refused.
    for (auto [amount, shown] : {std::pair{2.0f, false}, {3.0f, true}, {2.0f, false}, {100.0f, true}}) {
        Slide(amount);
        EXPECT_EQ(Shown(warning), shown) << amount;
    }
    ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/BuyButton"));
    ASSERT_TRUE(Shown("Canvas/AddMoneyPanel"));
    // Free coins come from a rewarded ad, once one has loaded.
    Wait(1.5f);
    ASSERT_TRUE(Tap("Canvas/AddMoneyPanel/Window/FreeCoinsButton"));
    ASSERT_TRUE(Shown("Canvas/AdPanel"));
    // Finish plays the ad through to its reward, so the panel and the coins can be checked
    // straight away.
    ASSERT_TRUE(platform::AdNetwork::Current().Finish());
    EXPECT_FALSE(Shown("Canvas/AddMoneyPanel"));
    // The ad adds 2000 to the 400 coins, which the refused purchase left untouched.
    EXPECT_FLOAT_EQ(Storage::Coins(), 2400);
    EXPECT_EQ(CurrentPanelName(), "ShopPanel");
}

TEST_F(ShopPanelTest, TheBuyPanelOfABoxShowsThatBoxAndKeepsTheLastCase) {
    OpenShop(500);
    ASSERT_TRUE(Tap(TileOf("2C")));
    ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/CloseButton"));
    EXPECT_FALSE(Shown(kBuy));
    // Box tiles come after the case tiles, so the list is scrolled before 7B is tapped, and the
    // step lets the new position take effect.
    Find("Canvas/ShopPanel/Shop")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    Step();
    ASSERT_TRUE(Tap(TileOf("7B")));
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/CaseName"), "Kitsu Festival Box");
    EXPECT_EQ(
        Find(std::string(kBuy) + "/Window/CaseLogo")->GetComponent<engine::Image>()->overrideSprite.path,
        "Sprites/Boxes/7B");
    EXPECT_EQ(Label(std::string(kBuy) + "/Window/PriceText"), "32");
    auto* shop = Find(kBuy)->GetComponent<ShopController>();
    // Showing a box does not replace currentCase: it still points to 2C, the case viewed before.
    // Code that reads it while a box is on show gets that earlier case.
    ASSERT_TRUE(shop->currentCase);
    EXPECT_EQ(shop->currentCase->caseId, "2C");
    ASSERT_TRUE(Tap(std::string(kBuy) + "/Window/BuyButton"));
    EXPECT_EQ(Bought("7B"), 1);
    // The newest entry is at the back, so this checks that the purchase was stored as a box and
    // not as a case.
    EXPECT_EQ(Storage::GetStorage().storageItems.back().itemType, ItemType::Box);
    EXPECT_FLOAT_EQ(Storage::Coins(), 468);
}

TEST_F(ShopPanelTest, TheAdvertisedCaseComesOnlyWithAWatchedAdvertisement) {
    OpenShop(500);
    // No time has been waited out yet, so this first half covers a tap made before an ad is ready.
    ASSERT_FALSE(RewardedAds::IsReady());
    EXPECT_TRUE(Shown(TileOf("8C") + "/Ads/Loading")) << "the tile says its ad is on its way";
    (void)Tap(TileOf("8C"));
    EXPECT_FALSE(Shown(kBuy)) << "it is not sold";
    EXPECT_EQ(Bought("8C"), 0) << "no ad is loaded, so nothing is granted";
    // A tap without a ready ad must not leave a handler behind, or a later ad could pay for it.
    EXPECT_FALSE(RewardedAds::onReward);

    Wait(1.5f); // a rewarded ad loads
    ASSERT_TRUE(RewardedAds::IsReady());
    EXPECT_FALSE(Shown(TileOf("8C") + "/Ads/Loading"));
    ASSERT_TRUE(Tap(TileOf("8C")));
    EXPECT_FALSE(Shown(kBuy)) << "it is not sold";
    EXPECT_EQ(Bought("8C"), 0) << "nothing before the ad has rewarded";
    // The second tap only registers the handler; the case is granted when that handler is called.
    ASSERT_TRUE(RewardedAds::onReward);

    // The ad network reports each watched advertisement through the completion slot.
    RewardedAds::onReward();
    Step();
    EXPECT_EQ(Bought("8C"), 1);
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // The handler is still set after its first call, and a second call grants a second case,
    // taking the count from 1 to 2.
    RewardedAds::onReward();
    EXPECT_EQ(Bought("8C"), 2);
    EXPECT_FLOAT_EQ(Storage::Coins(), 500) << "nothing is charged";
}

} // namespace
