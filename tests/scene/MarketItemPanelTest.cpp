/*
 * Drives the market's item screen as a player would, from a market row or an inventory tile, and
 * checks what each purchase, sale and step back leaves on screen and in storage. Tests set prices
 * first, then the save, then open the screen, since its labels and buttons are filled from both.
 * The helpers tap real objects by path and return assertion results, so a failed tap stops the
 * test where it happened. Coins, stored items, preference counters and the reward callback are
 * static state, so tests set or clear what they later compare.
 */
#include "support/MarketFixture.h"

#include "game/data/CatalogueLookup.h"
#include "game/progression/BattlePassCore.h"
#include "game/services/RewardedAds.h"
#include "platform/ads/AdNetwork.h"

namespace {

class MarketItemPanelTest : public MarketFixture {
  protected:
    // Tests that care about amounts give this record a price through SetPrices; the others run on
    // the price it already has.
    static constexpr int kSkin = 3;       // a plain common skin
    static constexpr int kFragment = 799; // a rare fragment record
    // Opens the item screen from the record's market row.
    ::testing::AssertionResult OpenItem(int weaponId) {
        // Passing the failed result on keeps its message, so the caller's ASSERT_TRUE reports the
        // step that broke.
        if (auto r = OpenMarket(); !r) return r;
        return TapRow(weaponId);
    }
    ::testing::AssertionResult BuyFromSeller(int row) {
        // Row numbers count from 0. Two taps make a purchase: the seller's button opens the
        // confirmation, and Buy in that window tries to pay. With too few coins both taps still
        // succeed and the ad panel appears, so a true result means the buttons were tapped, not
        // that anything was bought.
        if (auto r = Tap(std::string(kItem) + "/Auctions/Auction[" + std::to_string(row) + "]/BuyButton"); !r)
            return r;
        return Tap(std::string(kItem) + "/BuyPanel/Window/Buy");
    }
    // The lookups are dereferenced directly, so the item screen has to be open before this is
    // called.
    bool SellInteractable() const {
        return Find(std::string(kItem) + "/ItemCard/SellButton")
            ->GetComponent<engine::Button>()
            ->interactable();
    }
};

TEST_F(MarketItemPanelTest, TheScreenShowsTheRecordWithItsSellersAndTheMarketPrice) {
    SetPrices({{kSkin, 50}});
    UseSave({}, 100);
    ASSERT_TRUE(OpenItem(kSkin));
    const ::Weapon& w = Record(kSkin);
    EXPECT_EQ(Label(std::string(kItem) + "/ItemCard/Name"), w.weaponName);
    EXPECT_FALSE(Shown(std::string(kItem) + "/ItemCard/StatImage"));
    EXPECT_EQ(Label(std::string(kItem) + "/ItemCard/CollectionName"),
              FindCollection(w.collectionId)->collectionName);
    for (int i = 0; i < 4; ++i) {
        std::string row = std::string(kItem) + "/Auctions/Auction[" + std::to_string(i) + "]";
        EXPECT_EQ(Label(row + "/Name"), w.weaponName);
        EXPECT_EQ(Label(row + "/PriceText"), "50");
        const engine::Sprite avatar = Find(row + "/AvatarImage")->GetComponent<engine::Image>()->sprite;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the avatar may be any picture in that folder.
        EXPECT_EQ(avatar.path.rfind("Sprites/Avatars/", 0), 0u) << "a profile picture, not " << avatar.path;
    }
    EXPECT_FALSE(SellInteractable()) << "nothing to sell yet";
    // The sale window is filled along with the rest of the screen, before it is opened. Its label
    // reads 60 against a market price of 50, whereas the seller rows show the 50 itself.
    EXPECT_EQ(Label(std::string(kItem) + "/SellPanel/Window/PriceWithoutComissionText"), "60");

    // A StatTrak record carries the prefix in its name.
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    // The back button has returned to the market list, so the next row can be tapped without
    // opening the market again.
    ASSERT_TRUE(TapRow(2));
    EXPECT_EQ(Label(std::string(kItem) + "/ItemCard/Name"),
              "<color=#FFAD41>STATTRACK* </color>" + Record(2).weaponName);
    EXPECT_TRUE(Shown(std::string(kItem) + "/ItemCard/StatImage"));
}

// One row of the purchase table. The bought flag picks the expected branch and also the expected
// counters, warning label and saved item count; type is compared only when the purchase goes
// through.
struct PurchaseCase {
    const char* what;
    int record;
    float coins;
    bool bought;
    ItemType type;
};

TEST_F(MarketItemPanelTest, ABuyNeedsTheWholePriceAndAShortBalanceOffersCoinsForAnAd) {
    // The price is 50 in each case, so the first two sit on either side of the limit: 50 coins buy
    // and leave 0, while 49.99 buy nothing and stay 49.99. The fragment case starts with 60,
    // leaves 10, and must be stored as a fragment rather than a weapon.
    const std::vector<PurchaseCase> cases = {
        {"exactly the price", kSkin, 50, true, ItemType::Weapon},
        {"one hundredth short", kSkin, 49.99f, false, ItemType::Weapon},
        {"a fragment record", kFragment, 60, true, ItemType::Fragment},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetPrices({{kSkin, 50}, {kFragment, 50}}); // each relaunch loads the real catalogue again
        UseSave({}, c.coins);
        // Both counters start each case from nothing, so the 1 or 0 expected below counts this
        // case's purchase alone and not one from an earlier pass of the loop.
        engine::PlayerPrefs::DeleteKey(BattlePassCore::BuyTag());
        engine::PlayerPrefs::DeleteKey(BattlePassCore::DailyBuyTag());
        ASSERT_TRUE(OpenItem(c.record));
        // activeSelf reads the warning's own flag, so it can be checked here, before a seller's
        // button has opened the window around it.
        EXPECT_EQ(Find(std::string(kItem) + "/BuyPanel/Window/NotEnoughMoney")->activeSelf(), !c.bought);
        ASSERT_TRUE(BuyFromSeller(1));
        EXPECT_EQ(Shown(std::string(kItem) + "/AdPanel"), !c.bought);
        if (c.bought) {
            EXPECT_FALSE(Shown(std::string(kItem) + "/BuyPanel"));
            ASSERT_EQ(Storage::GetStorage().storageItems.size(), 1u);
            EXPECT_EQ(Storage::GetStorage().storageItems[0].itemType, c.type);
            EXPECT_EQ(ItemIds(), std::vector<std::string>{std::to_string(c.record)});
            EXPECT_FLOAT_EQ(Storage::Coins(), c.coins - 50);
            EXPECT_TRUE(SellInteractable()) << "the bought copy can be sold back";
        } else {
            EXPECT_TRUE(ItemIds().empty());
            EXPECT_FLOAT_EQ(Storage::Coins(), c.coins);
        }
        EXPECT_EQ(Counter(BattlePassCore::BuyTag()), c.bought ? 1 : 0);
        EXPECT_EQ(Counter(BattlePassCore::DailyBuyTag()), c.bought ? 1 : 0);
        // Starting again from what was saved shows that the purchase, or its refusal, reached the
        // save and not just memory.
        Relaunch();
        EXPECT_EQ(ItemIds().size(), c.bought ? 1u : 0u) << "the purchase is saved";
    }
}

TEST_F(MarketItemPanelTest, TheAdPanelsCoinButtonPaysWhenTheAdRewards) {
    SetPrices({{kSkin, 50}});
    UseSave({}, 10);
    ASSERT_TRUE(OpenItem(kSkin));
    ASSERT_TRUE(BuyFromSeller(0));
    ASSERT_TRUE(Shown(std::string(kItem) + "/AdPanel"));
    // Cleared first so that a callback found after the tap can only have been set by that tap.
    RewardedAds::onReward = nullptr;
    Wait(1.5f); // a rewarded ad loads: the button takes taps once one is ready
    ASSERT_TRUE(RewardedAds::IsReady());
    ASSERT_TRUE(Tap(std::string(kItem) + "/AdPanel/Window/CoinsButton"));
    EXPECT_FLOAT_EQ(Storage::Coins(), 10) << "nothing before the ad has rewarded";
    ASSERT_TRUE(RewardedAds::onReward) << "the button asked for a rewarded ad";
    ASSERT_TRUE(platform::AdNetwork::Current().Finish()); // watched to its end
    Step();
    // The save began with 10 coins and the reward adds 2000, giving 2010, enough for the price of
    // 50 that was out of reach before.
    EXPECT_FLOAT_EQ(Storage::Coins(), 2010);
    EXPECT_FALSE(Shown(std::string(kItem) + "/AdPanel"));
    // The buy confirmation is still open under it, now with the purchase behind its button.
    EXPECT_FALSE(Shown(std::string(kItem) + "/BuyPanel/Window/NotEnoughMoney"))
        << "the screen was filled again";
    ASSERT_TRUE(Tap(std::string(kItem) + "/BuyPanel/Window/Buy"));
    EXPECT_EQ(ItemIds(), std::vector<std::string>{std::to_string(kSkin)});
    // The callback is static and would outlive this test, so it is dropped before the next one
    // runs.
    RewardedAds::onReward = nullptr;
}

TEST_F(MarketItemPanelTest, ASaleTakesTheOlderCopyAndPaysTheBarePrice) {
    SetPrices({{kSkin, 20}, {301, 5}});
    // Storage ids follow the order of the list, so the two copies are 0 and 2, and each carries
    // record 301. Being equally decorated, they leave age as the only thing to choose between
    // them.
    UseSave({Weapon(kSkin), Weapon(1), Weapon(kSkin)}, 0, {Custom(0, {301}), Custom(2, {301})});
    ASSERT_TRUE(OpenItem(kSkin));
    ASSERT_TRUE(SellInteractable());
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    ASSERT_TRUE(Shown(std::string(kItem) + "/SellPanel"));
    EXPECT_EQ(Label(std::string(kItem) + "/SellPanel/Window/PriceText"), "20");
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/Sell"));
    EXPECT_FALSE(Shown(std::string(kItem) + "/SellPanel"));
    EXPECT_EQ(StorageIds(), (std::vector<int>{1, 2})) << "the older copy went";
    // Paying for the sticker as well would have given 20 + 5 = 25.
    EXPECT_FLOAT_EQ(Storage::Coins(), 20) << "its sticker is not paid for";
    // The sold copy's decoration entry goes with it; the one left must belong to copy 2, or the
    // remaining weapon would lose its sticker.
    ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].StorageId, 2);
    EXPECT_EQ(Counter(BattlePassCore::SellTag()), 1);
    EXPECT_EQ(Counter(BattlePassCore::DailySellTag()), 1);
    EXPECT_TRUE(SellInteractable()) << "one copy is left";

    // The second sale takes copy 2 and brings the coins to 20 + 20 = 40. Only the unrelated weapon
    // with id 1 is left, so the button has nothing more to sell.
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/Sell"));
    EXPECT_EQ(StorageIds(), std::vector<int>{1});
    EXPECT_FALSE(SellInteractable());
    Relaunch();
    EXPECT_EQ(StorageIds(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(Storage::Coins(), 40);
}

TEST_F(MarketItemPanelTest, OpenedFromATileTheSaleTakesThatCopyAndFromTheListThePlainestOne) {
    SetPrices({{kSkin, 20}, {301, 5}, {302, 5}});
    // The four copies hold one, none, two and one decorations, in id order. Copy 2 is neither the
    // oldest nor the plainest, so only the player's own choice can make it go first. After that
    // the market list's order is 1, with nothing on it, then 0, which ties with 3 but is older.
    UseSave({Weapon(kSkin), Weapon(kSkin), Weapon(kSkin), Weapon(kSkin)}, 0,
            {Custom(0, {301}), Custom(2, {301, 302}), Custom(3, {302})});
    const std::string copyText = std::string(kItem) + "/SellPanel/Window/CopyText";
    // The decorated copy's own tile: its sale takes that copy, whatever is older or plainer.
    ASSERT_TRUE(TapTile(TileFor(2)));
    ASSERT_TRUE(TapMenu(TileFor(2), "FindInTheMarket"));
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    EXPECT_EQ(Label(copyText), "The copy you chose in your inventory");
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/Sell"));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 1, 3}));

    // From the market list: the copy with nothing on it first, then the least decorated, the older of equals.
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    // Coming in through the market list must drop the earlier choice of a tile, which the
    // different copy text below confirms.
    ASSERT_TRUE(OpenItem(kSkin));
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    // The owned count is taken before the sale: three copies remain after the chosen one went, and
    // two at the next sale.
    EXPECT_EQ(Label(copyText), "A copy with no stickers or charm · 3 owned");
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/Sell"));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 3}));
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    EXPECT_EQ(Label(copyText), "Your least decorated copy (1 stickers and charms) · 2 owned");
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/Sell"));
    EXPECT_EQ(StorageIds(), std::vector<int>{3});
    EXPECT_FLOAT_EQ(Storage::Coins(), 60) << "the market pays the bare price for each";
}

TEST_F(MarketItemPanelTest, TheRowsAndTheItemCardSayHowManyCopiesThePlayerOwns) {
    UseSave({Weapon(kSkin), Weapon(1), Weapon(kSkin), Fragment(kFragment)}, 100);
    ASSERT_TRUE(OpenMarket());
    // Returns a word instead of failing, so a comparison tells a record with no row apart from a
    // row whose owned label is hidden, as it is for record 6, which the save does not hold.
    auto rowLabel = [&](int weaponId) -> std::string {
        const std::string row = ShowRow(weaponId);
        if (row.empty()) return "no row";
        const std::string owned = row + "/OwnedText";
        return Shown(owned) ? Label(owned) : "hidden";
    };
    EXPECT_EQ(rowLabel(kSkin), "Owned ×2");
    EXPECT_EQ(rowLabel(1), "Owned ×1");
    EXPECT_EQ(rowLabel(kFragment), "Owned ×1");
    EXPECT_EQ(rowLabel(6), "hidden");
    ASSERT_TRUE(TapRow(kSkin));
    EXPECT_EQ(Label(std::string(kItem) + "/ItemCard/OwnedText"), "Owned ×2");
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/Sell"));
    // The card is counted again by the sale itself, without the screen being left and reopened.
    EXPECT_EQ(Label(std::string(kItem) + "/ItemCard/OwnedText"), "Owned ×1");
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    EXPECT_EQ(rowLabel(kSkin), "Owned ×1") << "the market counts again each time it opens";
}

TEST_F(MarketItemPanelTest, TheBackButtonReturnsToWhicheverScreenOpenedIt) {
    UseSave({Weapon(kSkin)}, 100);
    // From an inventory tile's market button.
    ASSERT_TRUE(TapTile(TileFor(0)));
    // The tile has to be tapped first, because the market button sits in the menu that tap opens.
    ASSERT_TRUE(TapMenu(TileFor(0), "FindInTheMarket"));
    EXPECT_EQ(CurrentPanelName(), "MarketItemPanel");
    EXPECT_EQ(Label(std::string(kItem) + "/ItemCard/Name"), Record(kSkin).weaponName);
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // From a market row.
    ASSERT_TRUE(OpenItem(kSkin));
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "MarketPanel");
    // The inspect screen opened from here returns here.
    ASSERT_TRUE(TapRow(kSkin));
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/InspectButton"));
    EXPECT_TRUE(Shown("Canvas/InspectWeapon"));
    // Both hold at once: the inspect screen is showing while the current panel is still the item
    // screen.
    EXPECT_EQ(CurrentPanelName(), "MarketItemPanel");
}

} // namespace
