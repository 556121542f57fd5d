/*
 * Runs the game's storage against a real preference store in a temporary folder and checks
 * inventory, customisations, balance and counters, both in memory and as stored text. Tests change
 * the save through Storage's static calls, then often use Restart to close the store, open it and
 * load again. The damage tests make a good start-up, which leaves copies of the documents, play
 * on, break a document or row, and expect the copy back and the broken value kept under another
 * key. The last tests measure the bytes a change writes and load saves in older layouts.
 */
#include "game/storage/Storage.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/DamageStore.h"
#include "support/LogCapture.h"
#include "support/TempPrefsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

using engine::PlayerPrefs;

namespace {

// Compared as exact text, so the order of the members and the way numbers are written count too,
// not just the values: 2000 coins and one gift with id 0.
constexpr const char* kFirstLaunchStorage =
    R"({"coins":2000,"storageItems":[{"itemType":3,"itemId":"","storageId":0}]})";

// A real preference store in a fresh folder; Restart closes it and starts the game's storage again.
class StorageTest : public TempPrefsTest {
  protected:
    // Init loads from the reopened store, so checks made after this see what was stored and not
    // the state a test left in memory.
    void Restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir_);
        Storage::Init();
    }
    // The start-up copy is what a folder without rolling backups (a save from before them) falls back to.
    void ForgetRollingBackups() {
        // Flush comes before the removal, so that a backup still waiting to be written cannot put
        // the folder back afterwards.
        SaveBackups::Flush();
        std::filesystem::remove_all(dir_ / "backups");
    }
    // The ids come in inventory order, not sorted. Tests rely on that to see where an entry was
    // put, as in {0, 1, 2147483647, 2}.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            ids.push_back(e.storageId);
        return ids;
    }
    // Inventory with entries 0..count-1 (the first-launch gift and count-1 cases).
    static void MakeInventory(int count) {
        // The gift takes id 0 and each case the next one, so case "C4" has id 4. A count of 1
        // gives the gift alone.
        Storage::InitializeNewStorage();
        for (int i = 1; i < count; ++i)
            Storage::AddItem(ItemType::Case, "C" + std::to_string(i));
    }
};

TEST_F(StorageTest, FirstLaunchWritesTheExactDocumentsBeforeAnyScreen) {
    Storage::Init();
    // Nothing but Init has run here, so both documents must already be in the store without any
    // change to the save or call to Save.
    EXPECT_EQ(PlayerPrefs::GetString("Storage"), kFirstLaunchStorage);
    EXPECT_EQ(PlayerPrefs::GetString("AdditionalStorage"), R"({"CustomDataItem":[]})");
    EXPECT_EQ(Storage::Coins(), 2000.0f);
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 1u);
    EXPECT_EQ(Storage::GetStorage().storageItems[0].itemType, ItemType::Gift);
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None);

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Storage"), kFirstLaunchStorage) << "the save reached the disk";
    EXPECT_EQ(Ids(), std::vector<int>{0});
}

// In these inventories the last entry has the largest id, and a new entry gets one more than it.
// From [0,1,2], removing 2 leaves 1 last and gives 2 again; removing 1 leaves 2 last and gives 3,
// so the gap stays; removing both leaves 0 and gives 1. An emptied inventory starts at 0. Removal
// in one call must end in the same ids as one by one.
TEST_F(StorageTest, StorageIdsFollowTheLastEntry) {
    struct Case {
        const char* name;
        int initial; // entries 0..initial-1
        std::vector<int> removals;
        int expectedNewId;
        bool inOneCall = false; // RemoveItems, as a sale of several entries takes them
    };
    const Case cases[] = {
        {"append after [0,1,2]", 3, {}, 3},
        {"last id is handed out again", 3, {2}, 2},
        {"a freed middle id is not reused", 3, {1}, 3},
        {"freed middle and last", 3, {1, 2}, 1},
        {"emptied inventory starts at 0", 3, {0, 1, 2}, 0},
        {"an unknown id changes nothing", 3, {7}, 3},
        {"the last two sold together", 4, {3, 2}, 2, true},
        {"the middle sold together", 4, {1, 2}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new inventory, as the ids handed out depend on what the case
        // before left behind.
        MakeInventory(c.initial);
        if (c.inOneCall)
            Storage::RemoveItems(c.removals);
        else
            for (int id : c.removals)
                Storage::RemoveItem(id);
        EXPECT_EQ(Storage::AddItem(ItemType::Weapon, "5"), c.expectedNewId);
        EXPECT_EQ(Storage::GetStorage().storageItems.back().storageId, c.expectedNewId);
        EXPECT_EQ(Storage::AddItem(ItemType::Weapon, "6"), c.expectedNewId + 1)
            << "and the next one after it";
    }
}

TEST_F(StorageTest, RemovingAnUnknownIdDoesNotSave) {
    MakeInventory(2);
    // The marker replaces the stored text while the inventory in memory stays whole. Any save
    // would write the document over it, so finding the marker untouched proves that none happened.
    PlayerPrefs::SetString("Storage", "marker");
    Storage::RemoveItem(9);
    EXPECT_EQ(PlayerPrefs::GetString("Storage"), "marker");
    Storage::RemoveItem(1);
    EXPECT_NE(PlayerPrefs::GetString("Storage"), "marker");
}

TEST_F(StorageTest, RemovingAWeaponDiscardsItsCustomisation) {
    MakeInventory(3);
    Storage::AddCustom(1).CustomElementData.push_back({901, {0.5f, 1, -2}});
    Storage::AddCustom(2).CustomElementData.push_back({902, {1, 2, 3}});
    // AddCustom returns a reference to the record, and a sticker pushed through it changes memory
    // alone. This Save takes the stickers to the store.
    Storage::Save();

    // Id 2 is the last one, so the next entry gets it again. A customisation left under that id
    // would turn up on a different weapon.
    Storage::RemoveItem(2);
    ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].StorageId, 1);
    EXPECT_EQ(
        PlayerPrefs::GetString("AdditionalStorage"),
        R"({"CustomDataItem":[{"StorageId":1,"CustomName":"","StatTrak":0,"CustomElementData":[{"itemId":901,"position":{"x":0.5,"y":1,"z":-2}}]}]})");

    ASSERT_EQ(Storage::AddItem(ItemType::Weapon, "7"), 2) << "the freed id comes back";
    EXPECT_TRUE(Storage::AddCustom(2).CustomElementData.empty()) << "and starts without customisation";
}

TEST_F(StorageTest, AddCustomTwiceGivesTheSameRecord) {
    MakeInventory(2);
    CustomData& first = Storage::AddCustom(1);
    // The sticker is pushed after the save that made the record, and no Save follows. The second
    // AddCustom finds the record and writes nothing, which is why the stored text below still has
    // an empty CustomElementData while memory has one sticker.
    first.CustomElementData.push_back({900, {}});
    CustomData& second = Storage::AddCustom(1);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.CustomElementData.size(), 1u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("AdditionalStorage"),
              R"({"CustomDataItem":[{"StorageId":1,"CustomName":"","StatTrak":0,"CustomElementData":[]}]})")
        << "the new record was saved when it was made";
}

TEST_F(StorageTest, RemoveMoneyNeverLeavesANegativeBalance) {
    struct Case {
        float balance, amount, expected;
    };
    // The fractions are sums of powers of two, so the results are exact and can be compared with
    // ==. A charge above the balance ends at 0: 30 - 50 gives 0, not -20.
    const Case cases[] = {{30, 50, 0}, {30, 30, 0}, {30, 10, 20}, {0.5f, 0.25f, 0.25f}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
        MakeInventory(1);
        // Brings the balance to the case's start by charging the difference: for 30 it takes 1970
        // from the first-launch 2000.
        Storage::RemoveMoney(Storage::Coins() - c.balance);
        ASSERT_EQ(Storage::Coins(), c.balance);
        Storage::RemoveMoney(c.amount);
        EXPECT_EQ(Storage::Coins(), c.expected);
        Restart();
        EXPECT_EQ(Storage::Coins(), c.expected) << "saved";
    }
}

TEST_F(StorageTest, AddMoneyTakesAnyAmountAndSaves) {
    MakeInventory(1);
    Storage::AddMoney(0.1f);
    Storage::AddMoney(-5000);
    Restart();
    // The expected value repeats the two payments in the same order and in float, because 2000 +
    // 0.1 is rounded before 5000 is taken away. The balance ends below 0, which AddMoney allows,
    // unlike RemoveMoney.
    EXPECT_EQ(Storage::Coins(), 2000.0f + 0.1f - 5000.0f);
}

TEST_F(StorageTest, AStorageWithoutCustomisationsLoadsWithAnEmptyList) {
    // No AdditionalStorage is stored at all. A missing document counts as an empty list and not as
    // damage, so LoadProblem stays None.
    PlayerPrefs::SetString("Storage",
                           R"({"coins":12.5,"storageItems":[{"itemType":0,"itemId":"101","storageId":4}]})");
    Storage::Init();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None);
    EXPECT_EQ(Storage::Coins(), 12.5f);
    EXPECT_EQ(Ids(), std::vector<int>{4});
    EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty());
    EXPECT_EQ(Storage::AddItem(ItemType::Box, "7B"), 5);
}

// One more than 2147483647 does not fit an int. With 0 and 1 taken as well, the search for a free
// id ends at 2; the entry still goes to the end of the list, and one log line names the id that
// could not be followed.
TEST_F(StorageTest, AnIdPastTheLargestIntegerIsNeverHandedOut) {
    PlayerPrefs::SetString(
        "Storage",
        R"({"coins":1,"storageItems":[{"itemType":0,"itemId":"101","storageId":0},{"itemType":0,"itemId":"102","storageId":1},{"itemType":1,"itemId":"1C","storageId":2147483647}]})");
    Storage::Init();
    LogCapture log;
    const int id = Storage::AddItem(ItemType::Box, "7B");
    EXPECT_EQ(id, 2) << "the lowest id no entry has";
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2147483647, 2}));
    EXPECT_EQ(log.Count("2147483647"), 1);
}

TEST_F(StorageTest, PointsAndCountSurviveARestart) {
    Storage::Init();
    Storage::AddPoints(10);
    Storage::AddPoints(5);
    Storage::AddCountCases(1);
    Storage::AddCountCases(2);
    // The totals are kept under keys of their own, apart from the inventory document: 10 + 5 under
    // "Points" and 1 + 2 under "Count".
    Restart();
    EXPECT_EQ(Storage::Points(), 15);
    EXPECT_EQ(Storage::CountOfOpenCases(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 3);
}

TEST_F(StorageTest, ABatchReachesTheStoreInOneSave) {
    MakeInventory(5);
    const std::string before = PlayerPrefs::GetString("Storage");
    {
        // While this object lives, changes stay in memory; its destructor at the closing brace
        // does the one save. The braces decide when that happens, so the check for nothing written
        // has to stand inside them.
        Storage::Batch batch;
        Storage::RemoveItem(1);
        Storage::RemoveItem(3);
        Storage::AddMoney(40);
        EXPECT_EQ(PlayerPrefs::GetString("Storage"), before) << "nothing written while the batch lives";
    }
    EXPECT_EQ(
        PlayerPrefs::GetString("Storage"),
        R"({"coins":2040,"storageItems":[{"itemType":3,"itemId":"","storageId":0},{"itemType":1,"itemId":"C2","storageId":2},{"itemType":1,"itemId":"C4","storageId":4}]})");

    // 99 belongs to no entry and is passed over, while 0 and 4 from the same list still go.
    Storage::RemoveItems({0, 4, 99});
    Restart();
    EXPECT_EQ(Ids(), std::vector<int>{2});
}

TEST_F(StorageTest, DocumentsMatchTheJsonUtilityAndReadBack) {
    StorageMain main;
    main.coins = 0.1f + 0.2f;
    // The item ids cover what JSON has to escape (quotes, a backslash, a line break, a tab, a
    // control byte), an empty text and letters outside ASCII.
    main.storageItems = {{ItemType::Weapon, "101", 0},
                         {ItemType::Case, "quote\" back\\slash", 1},
                         {ItemType::Box, "line\nbreak\ttab\x01", 2},
                         {ItemType::Gift, "", 3},
                         {ItemType::Case, "Кейс", 2147483647}};
    for (float coins : {0.3f, 2000.0f, -3.5f, 1e-7f, 1e20f, 16777217.0f, 0.0f, 123456.79f}) {
        main.coins = coins;
        const std::string text = Storage::StorageJson(main);
        // The storage's own writer must give the same bytes as the general utility, and reading
        // them back must give the same float. 1e-7 and 1e20 try very small and large values;
        // 16777217 is one past the whole numbers a float holds without gaps and is already rounded
        // to 16777216 before it is written.
        EXPECT_EQ(text, engine::json::ToJson(main));
        auto back = engine::json::FromJson<StorageMain>(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->coins, coins);
        ASSERT_EQ(back->storageItems.size(), main.storageItems.size());
        for (std::size_t i = 0; i < main.storageItems.size(); ++i)
            EXPECT_EQ(back->storageItems[i].itemId, main.storageItems[i].itemId);
    }
    CustomStorage custom;
    custom.CustomDataItem = {{3, "", 0, {{901, {0.1f, -2.25f, 1e-9f}}, {902, {}}}}, {5, "a\"b", 0, {}}};
    EXPECT_EQ(Storage::CustomStorageJson(custom), engine::json::ToJson(custom));
}

TEST_F(StorageTest, TextThatIsNotUtf8StillSaves) {
    MakeInventory(1);
    // The bytes 0xff and 0xfe occur in no UTF-8 text. The document must still be readable JSON
    // with both entries in it; what becomes of the odd bytes is left open here.
    Storage::AddItem(ItemType::Case, std::string("bad\xff\xfe"));
    auto back = engine::json::FromJson<StorageMain>(PlayerPrefs::GetString("Storage"));
    ASSERT_TRUE(back) << PlayerPrefs::GetString("Storage");
    EXPECT_EQ(back->storageItems.size(), 2u);
}

// Each way a stored document can be damaged, after one good start-up that left its copies.
TEST_F(StorageTest, ABrokenDocumentIsKeptAsideAndTheLastGoodCopyRestored) {
    struct Case {
        const char* name;
        const char* brokenKey;
        const char* brokenText;
        bool damageBackupToo;
        StorageLoadProblem expected;
        std::vector<int> expectedIds;
        bool customisationKept;
    };
    // The copies hold entries 0, 1 and 2, and the box with id 3 comes later. A broken inventory
    // therefore returns as {0, 1, 2} and loses the box, while broken customisations leave the
    // inventory at {0, 1, 2, 3}. With both the inventory and its copy broken there is nothing to
    // return to and a new save starts with the gift alone.
    const Case cases[] = {
        {"inventory not JSON",
         "Storage",
         "{\"coins\":20",
         false,
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2},
         true},
        {"inventory of the wrong kind",
         "Storage",
         R"({"coins":5,"storageItems":"lost"})",
         false,
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2},
         true},
        {"inventory entry of the wrong kind",
         "Storage",
         R"({"storageItems":[{"itemId":7}]})",
         false,
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2},
         true},
        {"inventory and its copy broken",
         "Storage",
         "[1,2]",
         true,
         StorageLoadProblem::StartedNew,
         {0},
         false},
        {"customisations not JSON",
         "AdditionalStorage",
         "{{",
         false,
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2, 3},
         true},
        {"customisations and copy broken",
         "AdditionalStorage",
         "null",
         true,
         StorageLoadProblem::CustomisationsReset,
         {0, 1, 2, 3},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRollingBackups(); // with backups, an emptied store would come back from the newest one
        PlayerPrefs::DeleteAll();
        Storage::Init(); // first launch
        Storage::AddItem(ItemType::Weapon, "101");
        Storage::AddItem(ItemType::Case, "C1");
        Storage::AddCustom(1).CustomElementData.push_back({900, {1, 2, 3}});
        // The sticker was pushed through a reference, so it needs this Save before the restart
        // makes its copies; otherwise the copy would hold a record without it.
        Storage::Save();
        Restart();                             // a good start-up copies both documents
        Storage::AddItem(ItemType::Box, "7B"); // progress since then, in the documents only
        const std::string goodInventory = PlayerPrefs::GetString("Storage");
        // Removed a second time because the saves and the restart since the first removal may have
        // made new backups, which would be used ahead of the start-up copy.
        ForgetRollingBackups();
        PlayerPrefs::SetString(c.brokenKey, c.brokenText);
        if (c.damageBackupToo) PlayerPrefs::SetString(std::string(c.brokenKey) + ".backup", "}");
        PlayerPrefs::Save();

        LogCapture log;
        Restart();
        EXPECT_EQ(Storage::LoadProblem(), c.expected);
        EXPECT_EQ(Ids(), c.expectedIds);
        EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), c.customisationKept ? 1u : 0u);
        EXPECT_EQ(log.errors.size(), 1u) << (log.errors.empty() ? "" : log.errors[0]);
        ASSERT_FALSE(log.errors.empty());
        const std::string& line = log.errors[0];
        // The line names the key the broken text is now kept under, and the text is there.
        auto start = line.find(std::string("\"") + c.brokenKey + ".broken-");
        ASSERT_NE(start, std::string::npos) << line;
        // start is at the opening quote of the key and end at the closing one, so the piece
        // between them, without either quote, is the key to look up.
        auto end = line.find('"', start + 1);
        const std::string asideKey = line.substr(start + 1, end - start - 1);
        EXPECT_EQ(PlayerPrefs::GetString(asideKey), c.brokenText);
        std::string backupAsideKey;
        if (c.damageBackupToo) {
            // The unreadable copy is older progress; it is kept too, not overwritten by the new copy.
            auto backupStart = line.find(std::string("\"") + c.brokenKey + ".backup.broken-");
            ASSERT_NE(backupStart, std::string::npos) << line;
            auto backupEnd = line.find('"', backupStart + 1);
            backupAsideKey = line.substr(backupStart + 1, backupEnd - backupStart - 1);
            EXPECT_EQ(PlayerPrefs::GetString(backupAsideKey), "}");
        }
        if (c.brokenKey == std::string("AdditionalStorage")) {
            EXPECT_EQ(PlayerPrefs::GetString("Storage"), goodInventory) << "the inventory is untouched";
        }

        // The second start-up must find nothing left to repair, which shows that the restored
        // documents replaced the broken ones in the store, while the texts set aside remain.
        Restart();
        EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None) << "the repair was saved";
        EXPECT_EQ(Ids(), c.expectedIds);
        EXPECT_EQ(PlayerPrefs::GetString(asideKey), c.brokenText) << "and the broken text is still kept";
        if (c.damageBackupToo) {
            EXPECT_EQ(PlayerPrefs::GetString(backupAsideKey), "}");
        }
    }
}

TEST_F(StorageTest, ARestoredInventoryTakesTheCustomisationsSavedBesideIt) {
    Storage::Init();
    Storage::AddItem(ItemType::Weapon, "101"); // id 1
    Restart();                                 // copies: entries [0,1], no customisations
    // Removing the last entry frees id 1 and the next weapon takes it, so the same id means weapon
    // 101 in the copy and weapon 205 in the current save. Restoring the inventory alone would put
    // the sticker of 205 on 101, so both documents have to come from the same moment.
    Storage::RemoveItem(1);
    Storage::AddItem(ItemType::Weapon, "205"); // a different weapon now has id 1
    Storage::AddCustom(1).CustomElementData.push_back({900, {}});
    Storage::Save();
    ForgetRollingBackups();
    PlayerPrefs::SetString("Storage", "broken");
    Restart();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::RestoredFromBackup);
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 2u);
    EXPECT_EQ(Storage::GetStorage().storageItems[1].itemId, "101");
    EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty())
        << "the sticker belonged to weapon 205, which the restored inventory does not hold";
}

// The raw row as the file holds it: "kind|type|bytes", or "" when no row has the key.
std::string RawRow(const std::filesystem::path& dir, const std::string& key) {
    // Reads the file with SQLite directly, so a value that PlayerPrefs would refuse can still be
    // seen. Callers close PlayerPrefs first.
    sqlite3* db = nullptr;
    std::string row;
    if (sqlite3_open((dir / "prefs.sqlite").c_str(), &db) != SQLITE_OK) return row;
    sqlite3_stmt* st = nullptr;
    // kind is the store's own mark and typeof gives SQLite's type; damage can make the two
    // disagree, so both are returned. The cast to BLOB gives the bytes without reading them as
    // that kind.
    sqlite3_prepare_v2(db, "SELECT kind, typeof(value), CAST(value AS BLOB) FROM prefs WHERE key = ?1", -1,
                       &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 2));
        // SQLite returns a null pointer for an empty blob, and a std::string must not be built
        // from null, so an empty literal stands in with length 0.
        row = std::to_string(sqlite3_column_int64(st, 0)) + "|" +
              reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "|" +
              std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    }
    // The statement has to be finalized first, as sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return row;
}

// A stored row that cannot be read as the kind the game asks for is never written over: it keeps its bytes
// under a key of its own, the last good copy comes back, and the start-up says where the old one went.
TEST_F(StorageTest, AStoredValueOfTheWrongKindIsKeptAndTheCopyRestored) {
    struct Case {
        const char* name;
        const char* sql; // run on the file after a good start-up and more progress
        StorageLoadProblem expected;
        std::vector<int> expectedIds;
        std::vector<std::string> keptRows; // keys whose original rows must be found again, renamed
    };
    // Texts are stored under kind 2 and integers under kind 0. The cases change the kind alone, or
    // the value with it, so a row can hold a perfectly good document and still be unreadable as
    // what the game asks for. The expected ids follow from copies of entries 0 to 2 and a box with
    // id 3 added later.
    const Case cases[] = {
        {"text under the integer kind",
         "UPDATE prefs SET kind = 0 WHERE key = 'Storage'",
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2},
         {"Storage"}},
        {"a kind no build writes",
         "UPDATE prefs SET kind = 7 WHERE key = 'Storage'",
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2},
         {"Storage"}},
        {"a readable integer where the document belongs",
         "UPDATE prefs SET kind = 0, value = 42 WHERE key = 'Storage'",
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2},
         {"Storage"}},
        {"the document and its copy",
         "UPDATE prefs SET kind = 1 WHERE key IN ('Storage', 'Storage.backup')",
         StorageLoadProblem::StartedNew,
         {0},
         {"Storage", "Storage.backup"}},
        {"the customisations",
         "UPDATE prefs SET kind = 9 WHERE key = 'AdditionalStorage'",
         StorageLoadProblem::RestoredFromBackup,
         {0, 1, 2, 3},
         {"AdditionalStorage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRollingBackups();
        PlayerPrefs::DeleteAll();
        Storage::Init();
        Storage::AddItem(ItemType::Weapon, "101");
        Storage::AddItem(ItemType::Case, "C1");
        Storage::AddCustom(1).CustomElementData.push_back({900, {1, 2, 3}});
        Restart();                             // the copies: entries 0..2
        Storage::AddItem(ItemType::Box, "7B"); // progress since, in the documents only
        ForgetRollingBackups();
        PlayerPrefs::Close();
        // The rows are taken before and after the damage. The second set is what must be found
        // again later, and the difference between them proves that the SQL really changed the row.
        std::vector<std::string> before;
        for (const std::string& key : c.keptRows)
            before.push_back(RawRow(dir_, key));
        DamageStore(dir_, c.sql);
        std::vector<std::string> damaged;
        for (const std::string& key : c.keptRows)
            damaged.push_back(RawRow(dir_, key));

        LogCapture log;
        PlayerPrefs::Open(dir_);
        Storage::Init();
        EXPECT_EQ(Storage::LoadProblem(), c.expected);
        EXPECT_EQ(Ids(), c.expectedIds);
        // Taken before the next restart, because that start-up has nothing to recover and the
        // names of the kept keys are needed after it.
        const StorageRecovery recovery = Storage::Recovery();
        EXPECT_EQ(recovery.problem, c.expected);
        EXPECT_TRUE(recovery.keptFile.empty());

        // Another start-up: the repair reached the disk, and every damaged row is still there, renamed.
        Restart();
        EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None);
        EXPECT_EQ(Ids(), c.expectedIds);
        PlayerPrefs::Close();
        for (std::size_t i = 0; i < c.keptRows.size(); ++i) {
            const std::string& key = c.keptRows[i];
            // The whole prefix with ".broken-" is compared, so "Storage" does not pick up
            // "Storage.backup.broken-..." and each damaged row is matched to its own kept key.
            auto kept = std::find_if(recovery.keptKeys.begin(), recovery.keptKeys.end(),
                                     [&](const std::string& k) { return k.rfind(key + ".broken-", 0) == 0; });
            ASSERT_NE(kept, recovery.keptKeys.end()) << key << " is not among the kept keys";
            EXPECT_EQ(RawRow(dir_, *kept), damaged[i]) << "kept with its kind and bytes";
            EXPECT_NE(damaged[i], before[i]);
        }
        // The next round begins with calls that need an open store, and so does the clean-up after
        // the last one.
        PlayerPrefs::Open(dir_);
    }
}

TEST_F(StorageTest, ACounterOfTheWrongKindIsKeptNotCountedOver) {
    Storage::Init();
    Storage::AddPoints(25);
    PlayerPrefs::Close();
    // The row now says text and holds text, so it is consistent in itself but not the integer that
    // Points asks for.
    DamageStore(dir_, "UPDATE prefs SET kind = 2, value = 'twenty-five' WHERE key = 'Points'");
    LogCapture log;
    PlayerPrefs::Open(dir_);
    Storage::Init();
    EXPECT_EQ(Storage::Points(), 0);
    // Counting starts again from 0, so the new row holds 1, not 26. The old row has to be renamed
    // before this write, or its text would be lost.
    Storage::AddPoints(1);
    Storage::Save();
    ASSERT_EQ(log.errors.size(), 1u);
    const std::string& line = log.errors[0];
    auto start = line.find("\"Points.broken-");
    ASSERT_NE(start, std::string::npos) << line;
    const std::string keptAs = line.substr(start + 1, line.find('"', start + 1) - start - 1);
    PlayerPrefs::Close();
    EXPECT_EQ(RawRow(dir_, "Points"), "0|integer|1");
    EXPECT_EQ(RawRow(dir_, keptAs), "2|text|twenty-five");
    PlayerPrefs::Open(dir_);
}

// Entries that share a storage id would make one tile open another's menu; the first keeps its id and its
// stickers, the others get ids past the largest, and new ids never collide again.
TEST_F(StorageTest, RepeatedStorageIdsGetFreshOnesOnLoad) {
    PlayerPrefs::SetString(
        "Storage",
        R"({"coins":10,"storageItems":[{"itemType":0,"itemId":"101","storageId":0},{"itemType":1,"itemId":"1C","storageId":4},{"itemType":0,"itemId":"102","storageId":0},{"itemType":1,"itemId":"2C","storageId":4},{"itemType":1,"itemId":"3C","storageId":2}]})");
    PlayerPrefs::SetString(
        "AdditionalStorage",
        R"({"CustomDataItem":[{"StorageId":0,"CustomName":"","StatTrak":0,"CustomElementData":[{"itemId":900,"position":{"x":1,"y":2,"z":3}}]}]})");
    LogCapture log;
    Storage::Init();
    // The stored ids are 0, 4, 0, 4, 2 and the largest is 4. The second 0 becomes 5 and the second
    // 4 becomes 6; the 2 is used once and stays. The order of the entries does not change.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 4, 5, 6, 2}));
    EXPECT_EQ(Storage::GetStorage().storageItems[0].itemId, "101") << "the first keeps its id";
    ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].StorageId, 0) << "and its customisation";
    EXPECT_EQ(log.Count("storage id"), 1) << "one line for the repair";
    // The last entry has id 2 here, yet the new one gets 7: the largest id counts, not the last.
    // Going by the last would hand out 3, and 4 after it, which is taken.
    EXPECT_EQ(Storage::AddItem(ItemType::Box, "7B"), 7) << "one more than the largest id in use";

    Restart();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 4, 5, 6, 2, 7})) << "the repair was saved";
    const std::vector<int> ids = Ids();
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
}

// A balance below 0 is told about; a charge never pays, and no amount can make the balance unwritable.
TEST_F(StorageTest, AmountsThatMakeNoSenseChangeNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float balance;
        bool remove; // RemoveMoney, else AddMoney
        float amount;
        float expected;
        bool logged;
    };
    // 3e38 + 3e38 is more than a float can hold and would become infinity, so the balance stays at
    // 3e38. The payment of -30 is different from the other logged cases: it is carried out, 10
    // becomes -20, and the log line just tells of it.
    const Case cases[] = {
        {"a negative charge", 100, true, -100, 100, true},
        {"a charge that is not a number", 100, true, nan, 100, true},
        {"an infinite charge", 100, true, inf, 100, true},
        {"an infinite payment", 100, false, inf, 100, true},
        {"a payment that is not a number", 100, false, nan, 100, true},
        {"a payment past the largest number", 3e38f, false, 3e38f, 3e38f, true},
        {"a payment that leaves the balance negative", 10, false, -30, -20, true},
        {"an ordinary charge", 100, true, 40, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeInventory(1);
        // Sets the starting balance by paying the difference from 2000. For 3e38 the 2000 is far
        // below the precision of a float, so the result is still exactly 3e38.
        Storage::AddMoney(c.balance - Storage::Coins());
        ASSERT_EQ(Storage::Coins(), c.balance);
        // Created after the balance is set, so the log holds lines about the tried amount alone.
        // They are checked before Restart, because loading a negative balance logs a line of its
        // own.
        LogCapture log;
        if (c.remove)
            Storage::RemoveMoney(c.amount);
        else
            Storage::AddMoney(c.amount);
        EXPECT_EQ(Storage::Coins(), c.expected);
        EXPECT_EQ(!log.lines.empty(), c.logged);
        Restart();
        EXPECT_EQ(Storage::Coins(), c.expected) << "saved as it is";
    }

    PlayerPrefs::SetString("Storage", R"({"coins":-50,"storageItems":[]})");
    LogCapture log;
    Storage::Init();
    EXPECT_EQ(Storage::Coins(), -50.0f) << "kept, not made up";
    EXPECT_EQ(log.Count("negative"), 1);
}

// The bytes of the store's parts written after the part `since` (the largest id then), and that id now.
long long PartBytesSince(long long since, long long& now) {
    // Stays -1 when the query gives no row. When no part is newer, the sum is NULL and coalesce
    // turns it into 0; max(id) becomes 0 as well, so std::max keeps `now` from falling behind
    // `since`.
    long long bytes = -1;
    PlayerPrefs::Query(
        {"SELECT coalesce(sum(length(bytes)), 0), coalesce(max(id), 0) FROM parts WHERE id > ?1", {since}},
        [&](const engine::SqlRow& row) {
            bytes = engine::SqlInt(row[0]);
            now = std::max(since, engine::SqlInt(row[1]));
            return false;
        });
    return bytes;
}

long long AllPartBytes() {
    long long bytes = -1;
    PlayerPrefs::Query({"SELECT coalesce(sum(length(bytes)), 0) FROM parts", {}},
                       [&](const engine::SqlRow& row) {
                           bytes = engine::SqlInt(row[0]);
                           return false;
                       });
    return bytes;
}

// A long-played inventory, written in one save: entries 0..count-1, a case every tenth.
void MakeLongInventory(int count) {
    Storage::InitializeNewStorage();
    // Holds back the save until the function returns. That also takes in the stickers, which are
    // pushed after AddCustom has returned.
    Storage::Batch batch;
    for (int i = 1; i < count; ++i)
        Storage::AddItem(i % 10 == 0 ? ItemType::Case : ItemType::Weapon, std::to_string(1 + i % 260));
    // Customised ids are 3, 10, 17 and so on, each 3 more than a multiple of 7. The test of
    // changed runs uses this to find an entry with a record, or one without.
    for (int i = 3; i < count; i += 7)
        Storage::AddCustom(i).CustomElementData.push_back(
            {201 + i % 40, {0.12f * static_cast<float>(i), 0.5f, -0.25f}});
}

// Each change of a long inventory writes the runs of entries around it, not the document, and the store's
// text is always the document exactly, in this run of the game and the next.
TEST_F(StorageTest, ALongInventorySavesOnlyTheRunsOfEntriesThatChanged) {
    MakeLongInventory(20000);
    const std::size_t documentBytes = PlayerPrefs::GetString("Storage").size();
    // The document has to be far larger than the limits below, or rewriting it whole would pass
    // unnoticed.
    ASSERT_GT(documentBytes, 500u * 1024);
    struct Change {
        const char* name;
        std::function<void()> apply;
        long long mostBytes;
    };
    // Turns a position into an id: 0 is the first entry and 1 the last. It is called when a change
    // is applied, since earlier removals move the entries and leave gaps in the ids.
    auto idAt = [](double share) {
        const auto& items = Storage::GetStorage().storageItems;
        return items[static_cast<std::size_t>(share * static_cast<double>(items.size() - 1))].storageId;
    };
    // The limits are counted in runs of up to 64 KB. The payment's 64 bytes leave no room for a
    // run of entries. An opening touches two places, the entry that goes and the end of the list
    // where the skin is added, so it may write two runs.
    const Change changes[] = {
        {"a sale from the middle", [&] { Storage::RemoveItem(idAt(0.5)); }, 64 * 1024},
        {"a payment alone", [] { Storage::AddMoney(12.5f); }, 64},
        {"an opening: a case goes, a skin comes",
         [&] {
             Storage::Batch batch;
             Storage::RemoveItem(idAt(0.3));
             Storage::AddItem(ItemType::Weapon, "17");
             Storage::AddMoney(-1);
         },
         2 * 64 * 1024},
        {"the first entry goes", [&] { Storage::RemoveItem(idAt(0)); }, 2 * 64 * 1024},
        {"the last entry goes", [&] { Storage::RemoveItem(idAt(1)); }, 64 * 1024},
        {"several entries far apart in one removal",
         [&] {
             // The repeated id and the unknown 999999 must do no harm: three entries go, from
             // three distant places.
             Storage::RemoveItems({idAt(0.1), idAt(0.6), idAt(0.6), idAt(0.9), 999999});
         },
         4 * 64 * 1024},
        {"a sticker moved on a record in place",
         [&] {
             // Dividing by 7, multiplying back and adding 3 gives the id of a nearby customised
             // entry: 8000 becomes 7994 and then 7997. The position is edited through the
             // reference, so Save has to find out by itself which record changed.
             Storage::AddCustom(idAt(0.4) / 7 * 7 + 3).CustomElementData.at(0).position.x = -0.0f;
             Storage::Save();
         },
         64 * 1024},
        {"a record renamed and one made",
         [&] {
             Storage::AddCustom(idAt(0.8) / 7 * 7 + 3).CustomName = "Nueva \"estrella\"";
             // Ids that are 4 more than a multiple of 7 have no record yet, so this call makes one
             // and saves. That save must also pick up the name set through the reference just
             // before.
             Storage::AddCustom(idAt(0.8) / 7 * 7 + 4);
         },
         2 * 64 * 1024},
        {"entries added one by one",
         [] {
             for (int i = 0; i < 50; ++i)
                 Storage::AddItem(ItemType::Case, "3C");
         },
         50 * 64 * 1024},
    };
    long long last = 0;
    // Called just for the largest id so far, so that the parts written while building the
    // inventory are not counted against the first change.
    PartBytesSince(0, last);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts on a failure, and
        // each is hundreds of kilobytes long.
        EXPECT_TRUE(PlayerPrefs::GetString("Storage") == Storage::StorageJson(Storage::GetStorage()));
        EXPECT_TRUE(PlayerPrefs::GetString("AdditionalStorage") ==
                    Storage::CustomStorageJson(Storage::GetCustomStorage()));
        // `last` is passed by value as the start and by reference as the result, so each round
        // counts from where the one before ended.
        EXPECT_LE(PartBytesSince(last, last), c.mostBytes);
    }
    const std::vector<int> ids = Ids();
    const std::string document = Storage::StorageJson(Storage::GetStorage());

    Restart();
    EXPECT_EQ(Ids(), ids);
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == document);
    Storage::AddMoney(1); // takes the start-up copy of the document, new in this folder, to the disk
    PartBytesSince(0, last);
    Storage::RemoveItem(idAt(0.7));
    EXPECT_LE(PartBytesSince(last, last), 64 * 1024) << "the runs read back are the ones written";
    long long large = 0;
    for (const char* key : {"Storage", "Storage.backup", "AdditionalStorage", "AdditionalStorage.backup"})
        if (PlayerPrefs::GetString(key).size() >= 64 * 1024)
            large += static_cast<long long>(PlayerPrefs::GetString(key).size());
    EXPECT_EQ(AllPartBytes(), large) << "every part belongs to a stored text, none is left behind";
}

// Saves as older versions left them (the inventory stored whole in a file of the first layout, or cut by its
// bytes) load as they were, and their next saves keep them whole.
TEST_F(StorageTest, SavesOfOlderVersionsLoadAndKeepEveryEntry) {
    MakeLongInventory(4000);
    const std::string document = Storage::StorageJson(Storage::GetStorage());
    const std::vector<int> ids = Ids();
    const std::string custom = R"({"CustomDataItem":[{"StorageId":7,"CustomName":"Old","StatTrak":3,)"
                               R"("CustomElementData":[{"itemId":201,"position":{"x":0.5,"y":0,"z":-1}}]}]})";
    for (bool firstLayout : {true, false}) {
        SCOPED_TRACE(firstLayout ? "the first layout, the document in one row"
                                 : "the document cut by its bytes");
        PlayerPrefs::DeleteAll();
        // The store is closed before its folder is deleted, so the new file is not made under an
        // open connection. The backups go with the folder and cannot help the load.
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (firstLayout) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite").c_str(), &db), SQLITE_OK);
            // Builds a file of the first layout by hand, as PlayerPrefs would write its current
            // one. Both documents go between single quotes unescaped, which works because neither
            // contains one.
            const std::string sql =
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
                "PRAGMA application_id=" +
                std::to_string(0x49565046) +
                "; PRAGMA user_version=1;"
                "INSERT INTO prefs VALUES('Points', 0, 40);"
                "INSERT INTO prefs VALUES('Storage', 2, '" +
                document +
                "');"
                "INSERT INTO prefs VALUES('AdditionalStorage', 2, '" +
                custom + "');";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        } else {
            ASSERT_TRUE(PlayerPrefs::Open(dir_));
            // Written as plain text through PlayerPrefs, past Storage, so the store cuts it by
            // size without knowing where entries begin and end.
            PlayerPrefs::SetString("Storage", document);
            PlayerPrefs::SetString("AdditionalStorage", custom);
            PlayerPrefs::SetInt("Points", 40);
            ASSERT_TRUE(PlayerPrefs::Save());
            PlayerPrefs::Close();
        }
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        Storage::Init();
        EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None);
        EXPECT_EQ(Ids(), ids);
        EXPECT_EQ(Storage::Points(), 40);
        ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
        EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].CustomName, "Old");
        // One entry goes and one comes, so the count checked after the restart equals the original
        // again. The two changes also make Storage save over the old form in the middle and at the
        // end.
        Storage::RemoveItem(ids[ids.size() / 2]);
        Storage::AddItem(ItemType::Case, "1C");
        const std::string now = Storage::StorageJson(Storage::GetStorage());
        EXPECT_TRUE(PlayerPrefs::GetString("Storage") == now);
        Restart();
        EXPECT_TRUE(PlayerPrefs::GetString("Storage") == now);
        EXPECT_EQ(Storage::GetStorage().storageItems.size(), ids.size());
        EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    }
}

} // namespace
