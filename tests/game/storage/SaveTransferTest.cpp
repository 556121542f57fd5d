/*
 * Moves a whole save from one folder to another through an export file and checks what arrives.
 * The fixture plays a little in dir_, a test exports that to file_, then MoveToOtherFolder closes
 * the store and starts a fresh one in other_, where the file is imported. PlayerPrefs and Storage
 * are global, so one folder is open at a time and whatever is compared later is copied out before
 * the move.
 */
#include "game/storage/SaveTransfer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"
#include "support/TempPrefsTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using engine::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before an import opens it.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One line per entry in inventory order, so two inventories are equal as text when ids, types,
// item ids and order all match. The first-launch gift gives "0 3 " with an empty item id.
std::string Inventory() {
    std::string out;
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        out += std::to_string(e.storageId) + " " + std::to_string(static_cast<int>(e.itemType)) + " " +
               e.itemId + "\n";
    return out;
}

class SaveTransferTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        TempPrefsTest::SetUp();
        // other_ and file_ lie next to dir_, not inside it, so a leftover folder is cleared here
        // and TearDown removes both by name.
        other_ = dir_.string() + "-other";
        fs::remove_all(other_);
        file_ = dir_.parent_path() / (dir_.filename().string() + ".ivsave");
        // A save with some play in it: items, a sticker, counters and settings of every kind.
        Storage::Init();
        Storage::AddItem(ItemType::Weapon, "101");
        Storage::AddItem(ItemType::Case, "4C");
        // The gift of the first launch has id 0, so the weapon added first gets 1 and the sticker
        // goes on it.
        Storage::AddCustom(1).CustomElementData.push_back({301, {0.25f, -1.5f, 3}});
        Storage::AddPoints(35);
        Storage::AddCountCases(4);
        // Two actions of the drop history, written with the saves they made.
        DropHistory::Row bought = DropHistory::Begin(DropHistory::Source::kShop);
        bought.result = "case:4C";
        DropHistory::Record(bought);
        Storage::Save();
        DropHistory::Row sold = DropHistory::Begin(DropHistory::Source::kSell);
        sold.result = "weapon:101";
        DropHistory::Record(sold);
        // 2000 - 123.25 = 1876.75, which a float holds exactly; the test of refused files searches
        // for that text in the export.
        Storage::AddMoney(-123.25f);
        PlayerPrefs::SetString("Language", "Ukrainian");
        PlayerPrefs::SetInt("SkipOpening", 1);
        PlayerPrefs::SetFloat("MusicVolume", 0.3f);
        PlayerPrefs::Save();
    }
    void TearDown() override {
        TempPrefsTest::TearDown();
        fs::remove_all(other_);
        fs::remove(file_);
    }
    // The store of another machine, fresh, with the game started on it.
    void MoveToOtherFolder() {
        // Storage keeps the loaded save in memory, so Init has to follow the Open; without it the
        // inventory of the first folder would still be the one in use.
        PlayerPrefs::Close();
        PlayerPrefs::Open(other_);
        Storage::Init();
    }
    fs::path other_, file_;
};

TEST_F(SaveTransferTest, AnExportImportedOnAFreshFolderGivesTheSameSave) {
    const std::vector<PlayerPrefs::Entry> exported = PlayerPrefs::Entries();
    const std::string inventory = Inventory();
    const std::vector<DropHistory::Row> history = DropHistory::Last(10);
    ASSERT_EQ(history.size(), 2u);
    std::string error;
    ASSERT_TRUE(SaveTransfer::Export(file_, error)) << error;

    MoveToOtherFolder();
    // The fresh folder must differ first, or an import that does nothing would still pass.
    ASSERT_NE(Inventory(), inventory);
    ASSERT_TRUE(SaveTransfer::Import(file_, error)) << error;

    // Every preference came across as it was, on disk.
    PlayerPrefs::Close();
    // Reopening makes the comparison read what the import stored, not what it left in memory;
    // Storage is started again below for the same reason.
    PlayerPrefs::Open(other_);
    std::vector<PlayerPrefs::Entry> imported = PlayerPrefs::Entries();
    ASSERT_EQ(imported.size(), exported.size());
    for (std::size_t i = 0; i < exported.size(); ++i) {
        EXPECT_EQ(imported[i].key, exported[i].key);
        EXPECT_EQ(imported[i].value, exported[i].value) << exported[i].key;
    }
    EXPECT_EQ(DropHistory::Last(10), history) << "the history came with it, ids and times as they were";
    Storage::Init();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None);
    EXPECT_EQ(Inventory(), inventory);
    EXPECT_EQ(Storage::Coins(), 2000.0f - 123.25f);
    EXPECT_EQ(Storage::Points(), 35);
    EXPECT_EQ(Storage::CountOfOpenCases(), 4);
    ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].CustomElementData[0].position.y, -1.5f);
    // The fresh save it replaced is kept beside.
    std::vector<SaveBackups::Info> kept = SaveTransfer::Exports();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].file.filename().string().rfind("before-import-", 0), 0u);
    // 2000 coins is the fresh balance of this folder, not the imported 1876.75, so the kept file
    // holds the save from before the replacement.
    EXPECT_EQ(kept[0].header.coins, 2000.0f);
}

// The file is checked completely before anything is replaced: a file that does not check changes nothing.
TEST_F(SaveTransferTest, ACutChangedNewerOrHollowFileIsRefusedAndChangesNothing) {
    std::string error;
    ASSERT_TRUE(SaveTransfer::Export(file_, error)) << error;
    const std::string good = Bytes(file_);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    // An export whose checksum is right but whose inventory is not a save document.
    save_file::Contents hollow;
    // Built with save_file::Write, so format and checksum are right and the refusal has to come
    // from the inventory itself, where coins is a text.
    hollow.header.what = "export";
    hollow.prefs = {{"Storage", std::string("{\"coins\":\"lots\"}")}, {"Language", std::string("Russian")}};
    // One with a table this version does not know.
    save_file::Contents foreignTable;
    std::string okError;
    // Check fills in the contents of the good export; adding one table to them makes a file that
    // is wrong in nothing else.
    ASSERT_TRUE(SaveTransfer::Check(file_, foreignTable, okError)) << okError;
    foreignTable.tables.push_back({"trades", "[]", {}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "it is cut short"},
        {"the balance edited", replaced("\"coins\":1876.75", "\"coins\":9876.75"), "it has been changed"},
        {"from a newer version", replaced("ironvale-save 1", "ironvale-save 3"),
         "it was written by a newer version"},
        {"an inventory that does not read", save_file::Write(hollow), "its inventory cannot be read"},
        {"an unknown table", save_file::Write(foreignTable), "it holds a table this version does not know"},
    };

    MoveToOtherFolder();
    // The extra box makes this save differ from a first launch, so a reset to a new save would be
    // noticed as well as a partial import.
    Storage::AddItem(ItemType::Box, "7B");
    const std::vector<PlayerPrefs::Entry> before = PlayerPrefs::Entries();
    const std::string inventory = Inventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(file_, c.bytes);
        EXPECT_FALSE(SaveTransfer::Import(file_, error));
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_EQ(Inventory(), inventory);
        std::vector<PlayerPrefs::Entry> now = PlayerPrefs::Entries();
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_TRUE(now[i].key == before[i].key && now[i].value == before[i].value) << before[i].key;
    }
    EXPECT_TRUE(SaveTransfer::Exports().empty()) << "nothing was kept aside either, as nothing was replaced";
    PlayerPrefs::Close();
    PlayerPrefs::Open(other_);
    Storage::Init();
    EXPECT_EQ(Inventory(), inventory) << "and the disk holds the save as it was";
}

} // namespace
