/*
 * Runs purchases and sales through MarketTrade against a small catalogue and a temporary
 * preference store, then checks coins, storage entries and battle pass counters. Give prepares the
 * storage, the trade follows, and in the purchase and accepted sale tests Reload comes before the
 * checks, so they judge what was saved and not what is still in memory. Log lines gathered by a
 * listener show that a refusal was reported.
 */
#include "game/market/MarketTrade.h"

#include "engine/core/Debug.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "support/MarketCatalogue.h"
#include "support/TempPrefsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

class MarketTradeTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        engine::Debug::SetQuiet(true);
        // The callback captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        listener_ = engine::Debug::AddListener(
            [this](engine::LogLevel, const std::string& l) { logs_.push_back(l); });
        DataBaseHandler::Use(MarketCatalogue());
        TempPrefsTest::SetUp();
    }
    void TearDown() override {
        engine::Debug::RemoveListener(listener_);
        TempPrefsTest::TearDown();
        // The catalogue is global state, so an empty one is put back for whatever test runs next.
        DataBaseHandler::Use({});
    }
    // A save with these weapon entries (storage ids 1, 2... after the welcome gift at 0) and the balance.
    static void Give(std::vector<int> weapons, float coins) {
        Storage::InitializeNewStorage();
        Storage::Batch batch;
        for (int id : weapons)
            Storage::AddItem(ItemType::Weapon, std::to_string(id));
        // Taking out the whole balance first makes the result exactly the given coins, whatever a
        // new storage starts with.
        Storage::RemoveMoney(Storage::Coins());
        Storage::AddMoney(coins);
    }
    // The save as the next launch reads it.
    void Reload() {
        Restart();
        Storage::Init();
    }
    static const Weapon& Record(int id) {
        for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (w.id == id) return w;
        throw std::runtime_error("no record " + std::to_string(id));
    }
    static std::vector<std::string> Entries() {
        // Keeps the storage order, so comparisons also check that a new entry is appended and that
        // a sale leaves the others in place.
        std::vector<std::string> out;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            out.push_back(std::to_string(static_cast<int>(e.itemType)) + ":" + e.itemId);
        return out;
    }
    static int Counter(const std::string& key) { return PlayerPrefs::GetInt(key, 0); }
    bool Logged() const { return !logs_.empty(); }

  private:
    int listener_ = 0;
    std::vector<std::string> logs_;
};

struct BuyCase {
    const char* what;
    int record;
    float coins;
    bool bought;
    float after;
    std::vector<std::string> entries; // "itemType:itemId" after the purchase, the gift first
};

TEST_F(MarketTradeTest, APurchaseNeedsTheWholePriceAndLandsInOneSave) {
    // Record 7 costs 50, so 50 coins leave 0 and 49.99 buys nothing. Record 10 costs 8 (100 - 92)
    // and is stored as type 4, where an ordinary weapon is type 0.
    const std::vector<BuyCase> cases = {
        {"exactly the price", 7, 50, true, 0, {"3:", "0:7"}},
        {"one hundredth short", 7, 49.99f, false, 49.99f, {"3:"}},
        {"a fragment record gives a fragment entry", 10, 100, true, 92, {"3:", "4:10"}},
        {"a record with no price is not for sale", 8, 100, false, 100, {"3:"}},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Give({}, c.coins);
        // Wiping the preferences drops the counters of the previous case, so each case can expect
        // 0 or 1. The save comes after the wipe, so the wipe cannot take it away.
        PlayerPrefs::DeleteAll();
        Storage::Save();
        EXPECT_EQ(MarketTrade::Buy(Record(c.record)).has_value(), c.bought);
        Reload();
        EXPECT_FLOAT_EQ(Storage::Coins(), c.after);
        EXPECT_EQ(Entries(), c.entries);
        const int counted = c.bought ? 1 : 0;
        EXPECT_EQ(Counter(BattlePassCore::DailyBuyTag()), counted);
        EXPECT_EQ(Counter(BattlePassCore::BuyTag()), counted);
        EXPECT_EQ(Counter(BattlePassCore::SellTag()), 0);
        if (!c.bought) {
            EXPECT_TRUE(Logged());
        }
    }
}

TEST_F(MarketTradeTest, ASaleTakesTheOldestCopyAndPaysTheBarePrice) {
    // Storage ids 1, 2 and 3 now hold records 1, 3 and 1, so the two copies of record 1 are ids 1
    // and 3.
    Give({1, 3, 1}, 10);
    Storage::AddCustom(1).CustomElementData.push_back({5, {0, 0, 0}});
    Storage::AddCustom(3).CustomElementData.push_back({6, {0, 0, 0}});
    Storage::Save();
    ASSERT_EQ(MarketTrade::OldestCopy(Record(1)), 1);
    ASSERT_TRUE(MarketTrade::Sell(Record(1), 1));
    Reload();
    // Only the price of 5 is added to the 10 coins.
    EXPECT_FLOAT_EQ(Storage::Coins(), 15) << "the sticker on the sold copy is not paid for";
    EXPECT_EQ(Entries(), (std::vector<std::string>{"3:", "0:3", "0:1"}));
    ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].StorageId, 3) << "the newer copy keeps its charm";
    // Ids are not renumbered after a sale: the remaining copy is still 3.
    EXPECT_EQ(MarketTrade::OldestCopy(Record(1)), 3);
    EXPECT_EQ(Counter(BattlePassCore::DailySellTag()), 1);
    EXPECT_EQ(Counter(BattlePassCore::SellTag()), 1);
    EXPECT_EQ(Counter(BattlePassCore::BuyTag()), 0);
}

TEST_F(MarketTradeTest, ASaleOfAnEntryThatIsNoCopyChangesNothing) {
    // Id 1 holds record 1 and id 2 holds record 3, so selling record 1 through id 2 names a real
    // entry of the wrong record.
    Give({1, 3}, 10);
    struct Refused {
        const char* what;
        int record, storageId;
    } cases[] = {
        {"another record's entry", 1, 2}, {"a storage id no entry has", 1, 9}, {"the welcome gift", 1, 0}};
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(MarketTrade::Sell(Record(c.record), c.storageId));
        EXPECT_FLOAT_EQ(Storage::Coins(), 10);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"3:", "0:1", "0:3"}));
        EXPECT_EQ(Counter(BattlePassCore::SellTag()), 0);
        EXPECT_TRUE(Logged());
    }
    EXPECT_FALSE(MarketTrade::OldestCopy(Record(9)).has_value());
}

} // namespace
