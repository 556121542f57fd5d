/*
 * Drives the game's own actions (trades, selling, crafting, rewards, openings) against a launched
 * game and checks the history row each leaves behind. Give sets up a known inventory and balance,
 * an action runs, and the test reads the newest row, counts the commits and then reopens the store
 * through OnDisk to see that the row was persisted. Other tests cover refused actions, an opening
 * finished by a relaunch, and replacing and walking the rows. The store, the clock and the history
 * are shared static state, so each step depends on what ran before it.
 */
#include "game/storage/DropHistory.h"

#include "game/data/CatalogueLookup.h"
#include "game/inventory/CraftingRules.h"
#include "game/inventory/ItemRules.h"
#include "game/inventory/SellAllSale.h"
#include "game/market/MarketTrade.h"
#include "game/opening/PendingOpening.h"
#include "game/progression/DailyRewardCalendar.h"
#include "game/progression/PromocodeRedemption.h"
#include "game/progression/RankLadder.h"
#include "game/storage/Storage.h"
#include "support/GameSceneFixture.h"

#include <functional>

namespace {

using DropHistory::Row;

// Every kind of action against the real catalogue, storage and preference store of a launched game.
class DropHistoryTest : public GameSceneFixture {
  protected:
    // The observer goes in after the base set-up, so commits made there are not counted. It
    // captures this, which is why TearDown clears it before anything else.
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::PlayerPrefs::SetCommitObserver([this] { ++commits; });
    }
    void TearDown() override {
        engine::PlayerPrefs::SetCommitObserver({});
        GameSceneFixture::TearDown();
    }
    // A save of these weapon entries (storage ids 1, 2, ... after the welcome gift) and the balance.
    static void Give(const std::vector<std::string>& weapons, float coins) {
        Storage::Batch batch;
        for (const std::string& id : weapons)
            Storage::AddItem(ItemType::Weapon, id);
        // Takes the balance down to zero first, so that coins is the resulting balance and not an
        // addition to what a new save starts with.
        Storage::RemoveMoney(Storage::Coins());
        Storage::AddMoney(coins);
    }
    // What the next start would read: the store opened again with nothing unsaved.
    static std::vector<Row> OnDisk() {
        engine::PlayerPrefs::Open(engine::Application::persistentDataPath);
        Storage::Init();
        return DropHistory::Last(100);
    }
    int commits = 0;
};

TEST_F(DropHistoryTest, EachKindOfActionWritesOneRowInTheSaveItMakes) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* source;
        std::string container;
        std::string result;
        double coinsChange;
    };
    const Weapon& skin = *FindWeapon("5");
    const std::vector<std::string> ten(10, "5");
    // The code is stored as "Cases" and redeemed below as "cases": matching ignores case, and the
    // row is expected to hold the lower-case spelling.
    PromocodeJson promo =
        PromocodeJson::Parse(R"({"promocodes":[{"promo":"Cases","type":"Case","value":"1C","count":2}]})");
    Rank rank;
    rank.rankName = "History rank";
    rank.type = RewardRankType::Gold;
    rank.reward = 250;
    const Case cases[] = {
        {"market buy", [&] { ASSERT_TRUE(MarketTrade::Buy(skin)); }, "market_buy", "", "weapon:5", -6.66},
        {"market sell", [&] { ASSERT_TRUE(MarketTrade::Sell(skin, 1)); }, "market_sell", "", "weapon:5",
         6.66},
        {"sell all",
         [] {
             // Ten skins at 6.66 add up to 66.6, and the expected change of 53.28 is 80 percent of
             // that, so the row must hold the payout and not the plain sum.
             SellAll::Sale sale = SellAll::PlanSale();
             SellAll::Complete(sale, SellAll::Payout(sale.total));
         },
         "sell_all", "", "weapon:5*10", 53.28},
        {"craft",
         [] {
             // Ids 1 to 10 are the ten skins from Give, since the welcome gift holds id 0. This
             // relies on every case starting from a new storage.
             ASSERT_TRUE(Crafting::Craft({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
         },
         "craft", "weapon:5*10", "*", 0},
        {"exchange",
         [] {
             ItemRules::Exchange({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 799);
         },
         "exchange", "weapon:5*10", "fragment:799", 0},
        {"daily reward",
         [] {
             ASSERT_TRUE(DailyRewarded::DailyRewardCalendar::Collect({{2, nullptr, ItemType::Case, "1C"}},
                                                                     engine::Clock::Now()));
         },
         "daily", "day:1", "case:1C*2", 0},
        {"promo code",
         [&] { ASSERT_EQ(PromocodeRedemption::Redeem("cases", promo).outcome, PromocodeOutcome::Redeemed); },
         "promo", "code:cases", "case:1C*2", 0},
        {"rank prize", [&] { RankLadder::GrantPrize(rank); }, "rank", "rank:History rank", "coins:250", 250},
        {"opening",
         [] {
             PendingOpening::Drop drop = PendingOpening::FromWeapon(*FindWeapon("6"));
             drop.container = "case:1C";
             PendingOpening::Begin({1}, drop);
             PendingOpening::Finish(drop);
         },
         "open", "case:1C", "weapon:6", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(ten, 100);
        // Both counters are read after Give, whose own saves would otherwise be charged to the
        // action.
        const long long before = DropHistory::Count();
        const int commitsBefore = commits;
        c.act();
        EXPECT_EQ(DropHistory::Count(), before + 1);
        std::vector<Row> rows = DropHistory::Last(1);
        ASSERT_EQ(rows.size(), 1u);
        const Row& row = rows[0];
        EXPECT_EQ(row.source, c.source);
        EXPECT_EQ(row.container, c.container);
        // A "*" marks a result that the table does not fix, as with the skin a craft yields.
        if (c.result != "*") {
            EXPECT_EQ(row.result, c.result);
        }
        EXPECT_NEAR(row.coinsBefore, 100, 1e-3);
        EXPECT_NEAR(row.coinsAfter - row.coinsBefore, c.coinsChange, 1e-3);
        EXPECT_NEAR(row.coinsAfter, Storage::Coins(), 1e-4);
        EXPECT_EQ(row.time, engine::Clock::FormatIso(engine::Clock::Now()));
        EXPECT_EQ(engine::PlayerPrefs::QueuedWrites(), 0u) << "the row went out with the action's save";
        // The opening's tap and its drop are two saves by design; every other action is one.
        EXPECT_EQ(commits - commitsBefore, std::string(c.source) == "open" ? 2 : 1);
        // Reopening comes last because it replaces the live state that the checks above read. Rows
        // come oldest first, so back() is the newest.
        EXPECT_EQ(OnDisk().back(), row);
        // Starts the storage afresh so that the next case's skins get ids from 1 again.
        Storage::InitializeNewStorage();
    }
}

TEST_F(DropHistoryTest, ARefusedActionWritesNothing) {
    const Weapon& skin = *FindWeapon("5");
    PromocodeJson promo = PromocodeJson::Parse(R"({"promocodes":[]})");
    // One coin is less than the skin's price of 6.66, and a single skin is too few to craft.
    Give({"5"}, 1);
    const std::function<void()> refused[] = {
        [&] { EXPECT_FALSE(MarketTrade::Buy(skin)); },          // cannot afford it
        [&] { EXPECT_FALSE(MarketTrade::Sell(skin, 999)); },    // owns no such entry
        [] { EXPECT_EQ(Crafting::Craft({1}), nullptr); },       // one skin is not a craft
        [&] { PromocodeRedemption::Redeem("unknown", promo); }, // not a code
        [] { EXPECT_FALSE(DailyRewarded::DailyRewardCalendar::Collect({}, engine::Clock::Now())); },
    };
    for (const auto& act : refused)
        act();
    // Pushes out whatever a refused action might have left queued, so that a stray row would reach
    // the store.
    engine::PlayerPrefs::Save();
    EXPECT_EQ(DropHistory::Count(), 0);
    EXPECT_EQ(engine::PlayerPrefs::QueuedWrites(), 0u);
}

TEST_F(DropHistoryTest, AnOpeningStoppedMidSpinIsRecordedOnceByTheStartThatCompletesIt) {
    PendingOpening::Drop drop = PendingOpening::FromWeapon(*FindWeapon("6"));
    drop.container = "case:1C";
    Give({}, 10);
    // Give added no weapons here, so the entry being opened is the welcome gift, id 0.
    PendingOpening::Begin({0}, drop);
    EXPECT_EQ(DropHistory::Count(), 0) << "the tap's save tells of no drop yet";
    Relaunch(); // the game was stopped mid-spin; the start hands the drop over
    std::vector<Row> rows = DropHistory::Last(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].source, "open");
    EXPECT_EQ(rows[0].container, "case:1C");
    EXPECT_EQ(rows[0].result, "weapon:6");
    EXPECT_FLOAT_EQ(static_cast<float>(rows[0].value), FindWeapon("6")->price);
    // A second start must find nothing pending; if the first had left the drop in place, the count
    // would be 2.
    Relaunch();
    EXPECT_EQ(DropHistory::Count(), 1);
}

TEST_F(DropHistoryTest, AnImportReplacesEveryRowAndTheReaderWalksThemInOrder) {
    Give({}, 5);
    // This row exists only to be replaced: it must be missing from the walk below.
    DropHistory::Row a = DropHistory::Begin("open");
    DropHistory::Record(a);
    engine::PlayerPrefs::Save();
    std::vector<Row> imported(3);
    for (int i = 0; i < 3; ++i) {
        imported[i].id = 10 + i;
        imported[i].time = "2026-01-0" + std::to_string(i + 1) + "T00:00:00Z";
        imported[i].source = "sell";
        imported[i].result = "weapon:" + std::to_string(i);
        imported[i].coinsBefore = i;
        imported[i].coinsAfter = i + 1;
    }
    DropHistory::ReplaceAll(imported);
    engine::PlayerPrefs::Save();
    std::vector<Row> walked;
    EXPECT_TRUE(DropHistory::ForEach([&](const Row& r) {
        walked.push_back(r);
        return true;
    }));
    EXPECT_EQ(walked, imported);
    walked.clear();
    // Returning false ends the walk, and the 10 is an exclusive lower bound on the id: of rows 10,
    // 11 and 12 the walk begins at 11 and stops there.
    DropHistory::ForEach(
        [&](const Row& r) {
            walked.push_back(r);
            return false;
        },
        10);
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0].id, 11);
    // The dash stands for the empty container, which keeps the number of space-separated fields
    // constant.
    EXPECT_EQ(DropHistory::Line(imported[0]), "10 2026-01-01T00:00:00Z sell - weapon:0 0 1");
}

} // namespace
