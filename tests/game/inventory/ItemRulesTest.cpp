/*
 * Tests the rules for what a player can do with an inventory entry, first as plain calculations
 * and then against a real store. The first tests build weapons and tiers by hand and compare the
 * returned plan, price or ids. The store tests install a small catalogue, apply a change through
 * Strip or Exchange, and read the result back after a restart. A strip plan is made from the coins
 * and the custom record, then handed to Strip.
 */
#include "game/inventory/ItemRules.h"

#include "engine/core/Debug.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"
#include "support/LogCapture.h"
#include "support/TempPrefsTest.h"

#include <string>

namespace {

Weapon W(int id, float price, bool sticker = false, bool charm = false) {
    Weapon w;
    w.id = id;
    w.price = price;
    w.isSticker = sticker;
    w.isCharm = charm;
    return w;
}

Rarity Tier(const char* chanceId) {
    Rarity r;
    r.chanceId = chanceId;
    return r;
}

TEST(ItemRulesTest, TheMenuOffersWhatEachKindOfEntryAllows) {
    // The price of -1 takes away sell, market and crafting below, yet a customised weapon with
    // that price can still have its customisations removed.
    const Weapon rifle = W(101, 50), unsellable = W(102, -1), sticker = W(200, 5, true),
                 charm = W(300, 7, false, true);
    const Weapon fragment = W(700, 0), nameless = W(ItemRules::kNamelessFragmentId, 0);
    // Of these tiers only CASE1 allows crafting; CASE4, NAME1 and a null tier lose that one action
    // and keep sell and market.
    const Rarity common = Tier("CASE1"), caseOnly = Tier("CASE4"), namelessTier = Tier("NAME1");
    using P = ItemRules::MenuPlan;
    struct Case {
        const char* name;
        ItemRules::MenuInput input;
        P expected; // open/inspect, sell, market, crafting, removeCustom, use, create, exchange
    };
    // Inputs run in the order type, weapon, tier, fragment count, customised; members left off the
    // end of a braced list take their defaults. For fragments ten is the edge: nine can only go to
    // market, ten can also create, and exchange further needs a catalogue record that is not the
    // last tier.
    const Case cases[] = {
        {"a case", {ItemType::Case}, {true}},
        {"a box", {ItemType::Box}, {true}},
        {"a gift", {ItemType::Gift}, {true}},
        {"a weapon the catalogue lacks", {ItemType::Weapon, nullptr}, {true}},
        {"a weapon of a common tier", {ItemType::Weapon, &rifle, &common}, {true, true, true, true}},
        {"a weapon with no tier", {ItemType::Weapon, &rifle, nullptr}, {true, true, true, false}},
        {"a case-only tier", {ItemType::Weapon, &rifle, &caseOnly}, {true, true, true, false}},
        {"the nameless tier", {ItemType::Weapon, &rifle, &namelessTier}, {true, true, true, false}},
        {"a customised weapon", {ItemType::Weapon, &rifle, &common, 0, true}, {true, true, true, true, true}},
        {"an unsellable weapon", {ItemType::Weapon, &unsellable, &common}, {true}},
        {"an unsellable customised weapon",
         {ItemType::Weapon, &unsellable, &common, 0, true},
         {true, false, false, false, true}},
        {"a sticker", {ItemType::Weapon, &sticker, &common}, {true, true, true, false, false, true}},
        {"a charm", {ItemType::Weapon, &charm, &common}, {true, true, true, false, false, true}},
        {"nine fragments", {ItemType::Fragment, &fragment, nullptr, 9}, {false, false, true}},
        {"ten fragments",
         {ItemType::Fragment, &fragment, nullptr, 10},
         {false, false, true, false, false, false, true, true}},
        {"ten of the last tier",
         {ItemType::Fragment, &nameless, nullptr, 12},
         {false, false, true, false, false, false, true, false}},
        {"ten the catalogue lacks",
         {ItemType::Fragment, nullptr, nullptr, 10},
         {false, false, true, false, false, false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ItemRules::PlanMenu(c.input) == c.expected) << c.name;
}

TEST(ItemRulesTest, ASalePaysThePriceAndTheCustomisationsCatalogueValue) {
    WeaponDatabase db;
    db.weapons = {W(200, 5, true), W(201, 2.5f, true), W(300, -1, false, true)};
    CustomData record;
    // The charm's price of -1 is added as it stands and not skipped, so the sum falls from 7.5 to
    // 6.5.
    record.CustomElementData = {{200, {}}, {201, {}}, {300, {}}, {999, {}}}; // 999 is not in the catalogue
    EXPECT_FLOAT_EQ(ItemRules::AppliedItemsPrice(&record, db), 6.5f)
        << "5 + 2.5 - 1; the unknown item adds nothing";
    EXPECT_FLOAT_EQ(ItemRules::AppliedItemsPrice(nullptr, db), 0);
    EXPECT_FLOAT_EQ(ItemRules::SalePrice(W(101, 50), 6.5f), 56.5f);
}

TEST(ItemRulesTest, StrippingNeedsTheThresholdAndSomethingToTakeOff) {
    CustomData record;
    record.CustomElementData = {{200, {}}, {300, {}}};
    struct Case {
        float coins;
        const CustomData* record;
        bool allowed;
    };
    // The threshold is inclusive: 98.99 is refused and 99 passes. Without a record even 5000 coins
    // do not help, and a refused plan carries a zero fee and an empty list.
    const Case cases[] = {
        {98.99f, &record, false}, {99, &record, true}, {5000, &record, true}, {5000, nullptr, false}};
    for (const Case& c : cases) {
        ItemRules::StripPlan plan = ItemRules::PlanStrip(c.coins, c.record);
        EXPECT_EQ(plan.allowed, c.allowed) << c.coins;
        EXPECT_EQ(plan.fee, c.allowed ? kStripFee : 0) << c.coins;
        EXPECT_EQ(plan.returned, c.allowed ? std::vector<int>({200, 300}) : std::vector<int>{}) << c.coins;
    }
}

TEST(ItemRulesTest, TradesTakeTheLastTenOfTheStackAndExchangeForTheNextTier) {
    EXPECT_EQ(ItemRules::TakeTen({1, 2, 3, 4, 5, 6, 7, 8, 9}), std::nullopt);
    // Ids are taken from the back, so 12 down to 3 go and 1 and 2 stay; nine ids give no result
    // instead of a shorter list.
    EXPECT_EQ(ItemRules::TakeTen({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
              (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(ItemRules::ExchangeResult(W(700, 0)), 701);
    EXPECT_EQ(ItemRules::ExchangeResult(W(ItemRules::kNamelessFragmentId, 0)), std::nullopt);
}

// The changes that touch several entries, against a real store: each reaches the disk in one commit.
class ItemRulesStoreTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        engine::Debug::SetQuiet(true);
        TempPrefsTest::SetUp();
        Catalogue c;
        // 999 is missing from these four, which makes it the unknown item of the strip test; 700
        // and 701 are neighbouring tiers for the exchange.
        c.weapons.weapons = {W(101, 50), W(200, 5, true), W(700, 0), W(701, 0)};
        DataBaseHandler::Use(std::move(c));
        Storage::InitializeNewStorage();
    }
    void TearDown() override {
        TempPrefsTest::TearDown();
        DataBaseHandler::Init();
    }
    // The store as the next launch reads it.
    StorageMain Reloaded() {
        // Restarting before Init makes the counts come from what was saved and not from objects in
        // memory. The result is a copy, so later changes to the store do not alter it.
        Restart();
        Storage::Init();
        return Storage::GetStorage();
    }
    static int CountOf(const StorageMain& s, ItemType type, const std::string& id) {
        int n = 0;
        for (const StorageItem& e : s.storageItems)
            n += e.itemType == type && e.itemId == id;
        return n;
    }
};

TEST_F(ItemRulesStoreTest, AStripGivesTheItemsBackAndPaysTheFeeTogether) {
    int rifle = Storage::AddItem(ItemType::Weapon, "101");
    // Later AddCustom calls for the same entry give back this record, so the plan sees both
    // elements.
    Storage::AddCustom(rifle).CustomElementData = {{200, {}}, {999, {}}};
    Storage::Save();
    LogCapture log;
    ASSERT_TRUE(ItemRules::Strip(rifle, ItemRules::PlanStrip(Storage::Coins(), &Storage::AddCustom(rifle))));
    EXPECT_EQ(log.Count("Item 999 taken off"), 1);
    StorageMain after = Reloaded();
    EXPECT_FLOAT_EQ(after.coins, 1900);
    EXPECT_EQ(CountOf(after, ItemType::Weapon, "200"), 1);
    EXPECT_EQ(CountOf(after, ItemType::Weapon, "999"), 1) << "an unknown item comes back as it was";
    EXPECT_TRUE(Storage::AddCustom(rifle).CustomElementData.empty());
    // The fee has its history row, so the balances of the rows chain without a gap.
    const std::vector<DropHistory::Row> rows = DropHistory::Last(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].source, DropHistory::Source::kStrip);
    EXPECT_EQ(rows[0].container, "weapon:101");
    EXPECT_EQ(rows[0].coinsBefore, 2000.0);
    EXPECT_EQ(rows[0].coinsAfter, 1900.0);

    // A default plan is not allowed, so Strip returns false; the one history row counted next
    // comes from the first strip.
    EXPECT_FALSE(ItemRules::Strip(rifle, ItemRules::StripPlan{})) << "a refused plan changes nothing";
    EXPECT_EQ(DropHistory::Count(), 1) << "and records nothing";
    EXPECT_FLOAT_EQ(Storage::Coins(), 1900);
}

TEST_F(ItemRulesStoreTest, AnExchangeReplacesTheTenWithOneOfTheNextTier) {
    std::vector<int> stack;
    {
        Storage::Batch batch;
        for (int i = 0; i < 11; ++i)
            stack.push_back(Storage::AddItem(ItemType::Fragment, "700"));
    }
    // Eleven fragments are enough for TakeTen, so the optional can be dereferenced; the first one
    // added is the one left over.
    ItemRules::Exchange(*ItemRules::TakeTen(stack), 701);
    StorageMain after = Reloaded();
    EXPECT_EQ(CountOf(after, ItemType::Fragment, "700"), 1);
    EXPECT_EQ(CountOf(after, ItemType::Fragment, "701"), 1);
    EXPECT_EQ(after.storageItems.front().storageId, 0) << "the welcome gift stays";
}

} // namespace
