/*
 * Checks crafting, which trades ten items of one tier for a skin of the next, from listing
 * partners to surviving a killed process. The fixture puts in a small catalogue, opens a temporary
 * store and seeds the random numbers; Give then fills the inventory so that storage ids can be
 * worked out from list positions. Planning and crafting run on that shared Storage, and craft
 * counters are read from PlayerPrefs. Storage ids, which name inventory entries, and item ids,
 * which name catalogue records, are different numbers throughout.
 */
#include "game/inventory/CraftingRules.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "support/KillDuringAction.h"
#include "support/TempPrefsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using engine::PlayerPrefs;

namespace {

// Three tiers. The top one has no StatTrak skin, so StatTrak skins of the middle tier cannot be crafted.
Catalogue CraftingCatalogue() {
    Catalogue c;
    // The order of this list is the order of the tiers: crafting goes from C to U to E.
    for (auto [id, name] : {std::pair{"C", "Common"}, {"U", "Uncommon"}, {"E", "Epic"}}) {
        Rarity r;
        r.chanceId = id;
        r.chanceName = name;
        c.rarities.rarities.push_back(r);
    }
    // Takes any number of flag functions and runs them on the record before it is stored, so a
    // plain skin passes none.
    auto add = [&c](int id, const char* tier, float price, auto... flags) {
        Weapon w;
        w.id = id;
        w.weaponName = "record " + std::to_string(id);
        w.rarityCaseId = tier;
        w.price = price;
        (flags(w), ...);
        c.weapons.weapons.push_back(w);
    };
    auto st = [](Weapon& w) { w.isStatTrack = true; };
    auto knife = [](Weapon& w) { w.isKnife = true; };
    auto fragment = [](Weapon& w) { w.isFragment = true; };
    // A sticker has its tier in the box member. The order matters: the case tier is copied across
    // before it is cleared.
    auto sticker = [](Weapon& w) { w.isSticker = true, w.rarityBoxId = w.rarityCaseId, w.rarityCaseId = ""; };
    auto charm = [](Weapon& w) { w.isCharm = true; };
    add(1, "C", 1);
    add(2, "C", 2);
    add(3, "C", 3, st);
    add(4, "C", 10, knife);
    add(5, "C", 1, sticker);
    add(6, "C", 1, charm);
    add(7, "C", 4, fragment);
    // Fragments may take part in a craft but cannot come out of one, so each of the two lower
    // tiers has one: 7 to put in, 24 to be left out of the pool.
    add(8, "C", -1);
    add(20, "U", 20);
    add(21, "U", 40);
    add(22, "U", 30, st);
    add(23, "U", 100, knife);
    add(24, "U", 5, fragment);
    add(25, "U", -1);
    add(26, "U", 1, sticker);
    add(30, "E", 300);
    return c;
}

class CraftingRulesTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        engine::Debug::SetQuiet(true);
        // The catalogue is in place before the store opens, and TearDown goes the other way round,
        // emptying the catalogue last.
        DataBaseHandler::Use(CraftingCatalogue());
        TempPrefsTest::SetUp();
        // A fixed seed makes the crafted results the same on every run.
        engine::Random::InitState(7);
    }
    void TearDown() override {
        TempPrefsTest::TearDown();
        DataBaseHandler::Use({});
    }
    // A save holding these entries after the welcome gift (storage id 0), so the n-th has storage id n + 1.
    static void Give(const std::vector<StorageItem>& entries) {
        // Starts the storage over, so ids count from 0 again however often a test calls this.
        Storage::InitializeNewStorage();
        Storage::Batch batch;
        for (const StorageItem& e : entries)
            Storage::AddItem(e.itemType, e.itemId);
    }
    // The last member is only a filler: Give passes on the type and item id, and the storage hands
    // out its own ids.
    static StorageItem W(int id) { return {ItemType::Weapon, std::to_string(id), 0}; }
    static StorageItem F(int id) { return {ItemType::Fragment, std::to_string(id), 0}; }
    static std::vector<StorageItem> Times(int n, StorageItem e) { return std::vector<StorageItem>(n, e); }
    static std::vector<int> Ids(int from, int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(from + i);
        return ids;
    }
    static std::vector<int> RecordIds(const std::vector<const Weapon*>& list) {
        std::vector<int> ids;
        for (const Weapon* w : list)
            ids.push_back(w->id);
        return ids;
    }
    // Points into the shared catalogue, so results can be compared by address. The pointer is good
    // only until the next DataBaseHandler::Use.
    static const Rarity* Tier(int index) { return &DataBaseHandler::RarityDatabase().rarities[index]; }
};

TEST_F(CraftingRulesTest, PartnersShareTierAndStatTrakFlagAndAreNeverKnivesStickersOrCharms) {
    // By position, W(1) has storage id 1, F(7) has 7, W(20) has 9, the case 10, the second gift
    // 11, the second W(1) 12, W(999) 13 and the box 14. W(8) has the right tier but the price -1,
    // so it turns up in none of the lists. The box has item id "2", which is also a weapon's id,
    // so the entry's type must be looked at before its number.
    Give({W(1),
          W(2),
          W(3),
          W(4),
          W(5),
          W(6),
          F(7),
          W(8),
          W(20),
          {ItemType::Case, "1C", 0},
          {ItemType::Gift, "", 0},
          W(1),
          W(999),
          {ItemType::Box, "2", 0}});
    // Chosen and listed hold storage ids, not record ids, which is why the second copy of record 1
    // appears as 12.
    struct Case {
        const char* what;
        int chosen;
        std::vector<int> listed;
    } cases[] = {
        {"a plain skin: plain partners and the fragment of its tier", 1, {1, 2, 7, 12}},
        {"the chosen entry comes first", 12, {12, 1, 2, 7}},
        {"a StatTrak skin: StatTrak partners only", 3, {3}},
        {"a chosen knife is listed, knives are no partners", 4, {4, 1, 2, 7, 12}},
        {"another tier", 9, {9}},
        {"a case is not crafted", 10, {}},
        {"the welcome gift is not crafted", 0, {}},
        {"an id the catalogue does not know", 13, {}},
        {"a storage id no entry has", 77, {}},
        {"a box whose id reads as a number", 14, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Crafting::Candidates(c.chosen), c.listed);
    }
}

TEST_F(CraftingRulesTest, TheNextTierFollowsTheListAndItsPoolHoldsOnlyTradableSkinsOfTheFlag) {
    // With no tier to start from, the first of the list is next; after the last there is none, and
    // null says so.
    EXPECT_EQ(Crafting::NextTier(nullptr), Tier(0));
    EXPECT_EQ(Crafting::NextTier(Tier(0)), Tier(1));
    EXPECT_EQ(Crafting::NextTier(Tier(1)), Tier(2));
    EXPECT_EQ(Crafting::NextTier(Tier(2)), nullptr);
    // Of the middle tier, 22 drops out as StatTrak, 23 as a knife, 24 as a fragment, 25 for its
    // price of -1 and 26 as a sticker.
    EXPECT_EQ(RecordIds(Crafting::Pool(Tier(1), false)), (std::vector<int>{20, 21}));
    EXPECT_EQ(RecordIds(Crafting::Pool(Tier(1), true)), (std::vector<int>{22}));
    EXPECT_EQ(RecordIds(Crafting::Pool(Tier(2), true)), std::vector<int>{});
}

TEST_F(CraftingRulesTest, TheSelectionHoldsAtMostTenAndAnyEntryCanLeaveIt) {
    Crafting::Selection s;
    using R = Crafting::Selection::Result;
    for (int id = 0; id < 10; ++id)
        EXPECT_EQ(s.Click(id), R::Selected);
    EXPECT_EQ(s.CounterText(), "10/10");
    // A full selection refuses the click and stays as it is. Taking out 0 then makes room for the
    // same id 10.
    EXPECT_EQ(s.Click(10), R::Full);
    EXPECT_FALSE(s.Contains(10));
    EXPECT_EQ(s.Click(0), R::Deselected) << "the chosen entry leaves like any other";
    EXPECT_EQ(s.CounterText(), "9/10");
    EXPECT_EQ(s.Click(10), R::Selected);
    EXPECT_EQ(s.StorageIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(CraftingRulesTest, ACraftIsPlannedBeforeAnythingIsTaken) {
    // Storage ids 1 to 9 are plain common skins and 10 is the fragment of that tier; the notes
    // below give the other groups.
    Give([] {
        std::vector<StorageItem> e = Times(9, W(1));
        e.push_back(F(7));
        for (auto& x : Times(10, W(3)))
            e.push_back(x); // 11..20 StatTrak common
        for (auto& x : Times(10, W(22)))
            e.push_back(x); // 21..30 StatTrak uncommon
        for (auto& x : Times(10, W(30)))
            e.push_back(x); // 31..40 top tier
        return e;
    }());
    struct Case {
        const char* what;
        std::vector<int> selection;
        bool possible;
        std::vector<int> pool;
    } cases[] = {
        {"nine skins and a fragment of the tier", Ids(1, 10), true, {20, 21}},
        {"StatTrak craft into StatTrak", Ids(11, 10), true, {22}},
        {"nothing StatTrak above", Ids(21, 10), false, {}},
        {"the last tier", Ids(31, 10), false, {}},
        {"nine", Ids(1, 9), false, {}},
        {"a StatTrak skin among plain ones",
         [] {
             // Entry 11 has the same tier as the others and differs only in its StatTrak flag, so
             // the flag alone must stop the craft.
             auto v = Ids(1, 9);
             v.push_back(11);
             return v;
         }(),
         false,
         {}},
        {"an entry twice",
         [] {
             // The list has ten elements but only nine different entries, so counting its length
             // is not enough.
             auto v = Ids(1, 9);
             v.push_back(1);
             return v;
         }(),
         false,
         {}},
        {"an entry that is gone",
         [] {
             auto v = Ids(1, 9);
             v.push_back(99);
             return v;
         }(),
         false,
         {}},
    };
    // Stays valid for the whole loop, because the rows that could succeed are only planned and
    // never crafted.
    const std::string before = Storage::StorageJson(Storage::GetStorage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crafting::Plan plan = Crafting::PlanCraft(c.selection);
        EXPECT_EQ(plan.possible, c.possible) << plan.reason;
        EXPECT_EQ(RecordIds(plan.pool), c.pool);
        if (!c.possible) {
            EXPECT_FALSE(plan.reason.empty());
            EXPECT_EQ(Crafting::Craft(c.selection), nullptr);
            EXPECT_EQ(Storage::StorageJson(Storage::GetStorage()), before) << "nothing may be taken";
        }
    }
    // Refused crafts must not count towards missions either.
    EXPECT_EQ(PlayerPrefs::GetInt(BattlePassCore::CraftTag(), 0), 0);
}

TEST_F(CraftingRulesTest, ACraftTradesTheTenForOneSkinOfTheNextTierInOneSave) {
    std::vector<StorageItem> entries = Times(10, W(2));
    entries.push_back(W(1));
    Give(entries);
    // Puts sticker 5 on storage entry 3, one of the ten, so the craft has custom data to remove
    // along with the skin.
    Storage::AddCustom(3).CustomElementData.push_back({5, {0, 0, 0}});
    Storage::Save();
    const std::vector<int> ten = Ids(1, 10);
    Crafting::Plan plan = Crafting::PlanCraft(ten);
    // Ten skins at 2 coins make 20. The pool holds records 20 and 21 at 20 and 40 coins, so the
    // mean result is (20 + 40) / 2 = 30.
    EXPECT_FLOAT_EQ(Crafting::SelectionValue(ten), 20);
    EXPECT_FLOAT_EQ(Crafting::ExpectedValue(plan), 30);

    const Weapon* result = Crafting::Craft(ten);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->id == 20 || result->id == 21) << result->id;
    // Restarting and loading again means the checks below see what was saved, not what is still in
    // memory.
    Restart();
    Storage::Init();
    std::vector<std::string> left;
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        left.push_back(e.itemId);
    // What remains is the welcome gift with its empty item id, the eleventh entry that was not
    // chosen, and the new skin at the end.
    EXPECT_EQ(left, (std::vector<std::string>{"", "1", std::to_string(result->id)}));
    EXPECT_EQ(Storage::GetStorage().storageItems.back().itemType, ItemType::Weapon);
    EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty()) << "the sticker went with its skin";
    EXPECT_EQ(PlayerPrefs::GetInt(BattlePassCore::CraftTag(), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(BattlePassCore::DailyCraftTag(), 0), 1);
}

TEST_F(CraftingRulesTest, EverySkinOfThePoolCanComeOut) {
    std::set<int> seen;
    // Ends as soon as both skins have come out. If they are equally likely, 40 rounds miss one of
    // them about once in 2^39 runs, and Give restores ids 1 to 10 for each round.
    for (int round = 0; round < 40 && seen.size() < 2; ++round) {
        Give(Times(10, W(1)));
        const Weapon* result = Crafting::Craft(Ids(1, 10));
        ASSERT_NE(result, nullptr);
        seen.insert(result->id);
    }
    EXPECT_EQ(seen, (std::set<int>{20, 21}));
}

// A real crash: a second process crafts in a long-played inventory and is killed with SIGKILL at moments
// spread over the craft. The store then holds the ten skins or the result, never neither.
TEST_F(CraftingRulesTest, AProcessKilledDuringACraftLeavesTheTenOrTheResult) {
    auto fill = [] {
        // Of the 6000 extra entries, 4000 are record 20 and 2000 are fragment 24. They make the
        // saved inventory large, and the ten to be crafted keep storage ids 1 to 10.
        std::vector<StorageItem> entries = Times(10, W(1));
        for (int i = 0; i < 6000; ++i)
            entries.push_back(i % 3 ? W(20) : F(24));
        Give(entries);
        PlayerPrefs::Save();
    };
    auto count = [](const std::string& id) {
        return static_cast<int>(std::count_if(Storage::GetStorage().storageItems.begin(),
                                              Storage::GetStorage().storageItems.end(),
                                              [&](const StorageItem& e) { return e.itemId == id; }));
    };
    fill();
    // Record 20 is also a possible result, so new skins are counted as the difference from these
    // starting numbers.
    const int twenties = count("20"), twentyOnes = count("21");
    // The parent lets go of the store before the child process works on the same folder.
    PlayerPrefs::Close();

    auto craftAndKill = [&](double delayMs, bool letFinish) {
        return kill_during_action::RunAndKill(dir_, delayMs, letFinish,
                                              [&] { return Crafting::Craft(Ids(1, 10)); });
    };
    int sawTen = 0, sawResult = 0;
    // Reads the store back after each child, accepts exactly two states, and then sets up the next
    // round. The craft counter must agree with the items: 0 beside the ten, 1 beside a result.
    auto check = [&](const std::string& when) {
        PlayerPrefs::Open(dir_);
        Storage::Init();
        const int results = count("20") + count("21") - twenties - twentyOnes;
        if (count("1") == 10) {
            ++sawTen;
            EXPECT_EQ(results, 0) << when << ": a result beside the ten";
            EXPECT_EQ(PlayerPrefs::GetInt(BattlePassCore::CraftTag(), 0), 0) << when;
        } else {
            ++sawResult;
            EXPECT_EQ(count("1"), 0) << when << ": a part of the ten is gone";
            EXPECT_EQ(results, 1) << when;
            EXPECT_EQ(PlayerPrefs::GetInt(BattlePassCore::CraftTag(), 0), 1) << when;
        }
        // Refilling restores the items but not the counters, so those are deleted separately. All
        // of it is saved before the store is closed for the next child.
        fill();
        PlayerPrefs::DeleteKey(BattlePassCore::CraftTag());
        PlayerPrefs::DeleteKey(BattlePassCore::DailyCraftTag());
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    };
    // A first craft is left to finish, to measure how long it takes on this machine. Zero would
    // mean it did not complete, and would also make every delay below zero.
    const double craftMillis = craftAndKill(0, true);
    ASSERT_GT(craftMillis, 0) << "the craft did not complete in the child";
    check("after a completed craft");
    ASSERT_EQ(sawResult, 1);
    for (int step = 0; step <= 8; ++step) {
        // The delays are sevenths of the measured time: for 70 ms they are 0, 10, 20 and so on to
        // 70, and step 8 waits 80, a little past the expected end.
        craftAndKill(craftMillis * step / 7.0, false);
        check("killed at step " + std::to_string(step));
    }
    // If every kill came too late, the loop would have shown only finished crafts and proved
    // nothing about interrupted ones.
    EXPECT_GT(sawTen, 0) << "no kill landed before the craft reached the store";
    // The last check left the store closed, so it is opened again before the fixture's TearDown
    // runs.
    PlayerPrefs::Open(dir_);
}

} // namespace
