#include "game/inventory/SellAllSale.h"
#include "support/KillDuringAction.h"
#include "support/TempPrefsTest.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::PlayerPrefs;

namespace {

// The real catalogue and a real preference store in a fresh folder.
class SellAllSaleTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        engine::Debug::SetQuiet(true);
        DataBaseHandler::InitFrom(std::filesystem::path(IV_SOURCE_DIR) / "assets" / "Database");
        TempPrefsTest::SetUp();
    }
    // A long-played inventory: `weapons` skins, stickers and charms between cases and fragments, some
    // decorated.
    static void Fill(int weapons, float coins) {
        Storage::InitializeNewStorage();
        Storage::Batch batch;
        const int kinds[] = {1, 6, 10, 301, 401, 16};
        for (int i = 0; i < weapons; ++i) {
            int weapon = Storage::AddItem(ItemType::Weapon, std::to_string(kinds[i % 6]));
            if (i % 13 == 0) Storage::AddCustom(weapon).CustomElementData.push_back({301, {0.1f, 0, 0}});
            if (i % 7 == 0) Storage::AddItem(ItemType::Case, "1C");
            if (i % 11 == 0) Storage::AddItem(ItemType::Fragment, "799");
        }
        Storage::RemoveMoney(Storage::Coins());
        Storage::AddMoney(coins);
    }
    static int CountOf(ItemType type) {
        int n = 0;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            n += e.itemType == type;
        return n;
    }
};

TEST_F(SellAllSaleTest, ThePaymentIsEightyPercentInSinglePrecision) {
    struct Case {
        float total, paid;
    };
    for (Case c : {Case{15, 12}, Case{0, 0}, Case{12.5f, 10}, Case{1, 0.8f}})
        EXPECT_EQ(SellAll::Payout(c.total), c.paid);
}

TEST_F(SellAllSaleTest, TheSaleReachesTheStoreInOneSaveAndSurvivesARestart) {
    Fill(300, 10);
    SellAll::Sale sale = SellAll::PlanSale();
    ASSERT_EQ(sale.storageIds.size(), 300u);
    const std::string before = PlayerPrefs::GetString(Storage::kStorageKey);
    {
        Storage::Batch outer; // nothing reaches the store until the outermost batch ends
        SellAll::Complete(sale, SellAll::Payout(sale.total));
        EXPECT_EQ(PlayerPrefs::GetString(Storage::kStorageKey), before);
    }
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_);
    Storage::Init();
    EXPECT_EQ(CountOf(ItemType::Weapon), 0);
    EXPECT_EQ(CountOf(ItemType::Case), 43);
    EXPECT_EQ(CountOf(ItemType::Fragment), 28);
    EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty());
    EXPECT_FLOAT_EQ(Storage::Coins(), 10 + SellAll::Payout(sale.total));
}

// Removing a list of entries at once ends exactly as removing them one by one would, even for repeated ids,
// ids that name nothing and a save with more than one record for an entry.
TEST_F(SellAllSaleTest, RemovingManyAtOnceMatchesRemovingThemOneByOne) {
    const std::vector<std::vector<int>> requests = {
        {}, {3}, {0, 1, 2, 3, 4, 5, 6, 7}, {7, 2, 2, 99, -1}, {5, 5, 5}, {1, 3, 1},
    };
    auto prepare = [] {
        Storage::InitializeNewStorage();
        for (int i = 1; i < 8; ++i)
            Storage::AddItem(ItemType::Weapon, std::to_string(i));
        for (int id : {1, 3, 3, 5}) {
            CustomData d;
            d.StorageId = id;
            d.CustomElementData.push_back(
                {301 + static_cast<int>(Storage::GetCustomStorage().CustomDataItem.size()), {}});
            Storage::GetCustomStorage().CustomDataItem.push_back(d);
        }
        Storage::Save();
    };
    auto snapshot = [] {
        return Storage::StorageJson(Storage::GetStorage()) +
               Storage::CustomStorageJson(Storage::GetCustomStorage());
    };
    for (const auto& ids : requests) {
        prepare();
        for (int id : ids)
            Storage::RemoveItem(id);
        const std::string oneByOne = snapshot();
        prepare();
        Storage::RemoveItems(ids);
        EXPECT_EQ(snapshot(), oneByOne) << ids.size() << " ids";
    }
}

// A real crash: a second process sells a large inventory and is killed with SIGKILL at moments spread over
// the sale. Whenever it dies, the store on disk holds either the inventory before the sale or the whole sale
// with its payment, never weapons removed without payment.
TEST_F(SellAllSaleTest, AProcessKilledDuringTheSaleLeavesTheOldStateOrTheWholeSale) {
    constexpr int kWeapons = 4000;
    constexpr float kCoins = 50;
    Fill(kWeapons, kCoins);
    PlayerPrefs::Save();
    const float payment = SellAll::Payout(SellAll::PlanSale().total);
    const int cases = CountOf(ItemType::Case), fragments = CountOf(ItemType::Fragment);
    PlayerPrefs::Close();

    // Starts the sale in a child process and kills it after `delayMs`, or once the sale has returned when
    // `letFinish`; returns how long the sale took when the child got to tell.
    SellAll::Sale sale;
    auto sellAndKill = [&](double delayMs, bool letFinish) {
        return kill_during_action::RunAndKill(
            dir_, delayMs, letFinish,
            [&] {
                SellAll::Complete(sale, SellAll::Payout(sale.total));
                return true;
            },
            [&] { sale = SellAll::PlanSale(); });
    };
    int sawOld = 0, sawSold = 0;
    // What the store holds after a kill, then the state before the sale again.
    auto check = [&](const std::string& when) {
        PlayerPrefs::Open(dir_);
        Storage::Init();
        int weaponsLeft = CountOf(ItemType::Weapon);
        if (weaponsLeft == kWeapons) {
            ++sawOld;
            EXPECT_FLOAT_EQ(Storage::Coins(), kCoins) << when;
        } else {
            ++sawSold;
            EXPECT_EQ(weaponsLeft, 0) << when << ": a part of the weapons is gone";
            EXPECT_FLOAT_EQ(Storage::Coins(), kCoins + payment) << when;
            EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty()) << when;
        }
        EXPECT_EQ(CountOf(ItemType::Case), cases) << when;
        EXPECT_EQ(CountOf(ItemType::Fragment), fragments) << when;
        Fill(kWeapons, kCoins);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    };

    const double saleMillis = sellAndKill(0, true);
    ASSERT_GT(saleMillis, 0) << "the sale did not complete in the child";
    check("after a completed sale");
    ASSERT_EQ(sawSold, 1);
    // Kill points from the start of the sale to a little after its end.
    for (int step = 0; step <= 8; ++step) {
        sellAndKill(saleMillis * step / 7.0, false);
        check("killed at step " + std::to_string(step));
    }
    EXPECT_GT(sawOld, 0) << "no kill landed before the sale reached the store";
}

} // namespace
