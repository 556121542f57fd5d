/*
 * Drives the saves screen by tapping through the live scene, then compares what it shows with what
 * Storage and the preferences hold. One test restores a backup; the other exports a save, imports
 * it back and then offers it files altered on disk. Both go the same way: Choose presses a row's
 * button and insists on the confirmation, and a tap on confirm or cancel decides the outcome. The
 * expected dates and the export's file name rely on the clock reading 2026-12-23 10:00:00.
 */
#include "support/GameSceneFixture.h"

#include "game/common/LanguageContoller.h"
#include "game/common/Settings.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/SaveTransfer.h"
#include "game/storage/Storage.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

const std::string kPanel = "Canvas/SettingsPanel/SavesPanel";
const std::string kWindow = kPanel + "/Window/";
const std::string kRows = kWindow + "List/Viewport/Content/";
const std::string kConfirm = kPanel + "/ConfirmPanel/Window/";

class SavesPanelTest : public GameSceneFixture {
  protected:
    // The order matters: the base teardown removes the store, and only then do the two Init calls
    // go back to the defaults. Called earlier, they would pick up the values this test had stored.
    void TearDown() override {
        GameSceneFixture::TearDown();
        LanguageContoller::Init();
        Settings::Init();
    }
    ::testing::AssertionResult OpenSaves() {
        Hub()->OpenSettingsPanel();
        Step();
        return Tap("Canvas/SettingsPanel/SavesButton");
    }
    // kRows ends in a slash so that child names can be added to it. Cutting that last character
    // gives the path of Content itself, whose children are the rows.
    int Rows() const { return Find(kRows.substr(0, kRows.size() - 1))->childCount(); }
    std::string Row(int n, const char* label) const {
        return Label(kRows + "saveRow[" + std::to_string(n) + "]/" + label);
    }
    ::testing::AssertionResult Choose(int n) {
        // A failed tap is passed on with its own reason, so a row that could not be pressed is
        // told apart from a press that brought up no confirmation.
        auto r = Tap(kRows + "saveRow[" + std::to_string(n) + "]/RestoreButton");
        if (!r) return r;
        if (!Shown(kPanel + "/ConfirmPanel")) return ::testing::AssertionFailure() << "no confirmation";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SavesPanelTest, ABackupIsRestoredAfterTheConfirmationAndTheReplacedSaveIsKept) {
    Storage::AddItem(ItemType::Case, "1C");
    // The stars are a preference outside the item storage. They are 5 in the first backup and 9 in
    // the second, so reading 5 later shows that the restore covers more than coins and items.
    engine::PlayerPrefs::SetInt("VARUD_Stars", 5);
    engine::PlayerPrefs::Save();
    SaveBackups::Flush(); // a few seconds pass: the next save is a backup of its own
    engine::PlayerPrefs::SetInt("VARUD_Stars", 9);
    Storage::AddMoney(500);
    SaveBackups::Flush();
    ASSERT_TRUE(OpenSaves());
    ASSERT_TRUE(Shown(kPanel));
    ASSERT_GE(Rows(), 2);
    // The newest save comes first: row 0 is the one made after the 500 coins (2000 + 500 = 2500),
    // row 1 the one before them.
    EXPECT_EQ(Row(0, "Coins"), "2500 G");
    EXPECT_EQ(Row(0, "Items"), "2 items");
    EXPECT_EQ(Row(0, "Date"), "2026-12-23 10:00:00");
    EXPECT_EQ(Row(0, "Kind"), "Backup");
    EXPECT_EQ(Row(1, "Coins"), "2000 G");
    EXPECT_EQ(Row(1, "RestoreButton"), "Restore");
    EXPECT_FALSE(Shown(kWindow + "Empty"));

    // Cancelled, nothing happens; confirmed, the older save is back.
    ASSERT_TRUE(Choose(1));
    EXPECT_EQ(Label(kConfirm + "Text"),
              "Replace your save with the one from 2026-12-23 10:00:00 (2000 G, 2 items)? "
              "Your current save is kept as a backup.");
    ASSERT_TRUE(Tap(kConfirm + "CancelButton"));
    EXPECT_FALSE(Shown(kPanel + "/ConfirmPanel"));
    EXPECT_EQ(Storage::Coins(), 2500.0f);
    ASSERT_TRUE(Choose(1));
    ASSERT_TRUE(Tap(kConfirm + "ConfirmButton"));
    EXPECT_EQ(Storage::Coins(), 2000.0f);
    EXPECT_EQ(BattlePassCore::CountOfStars(), 5) << "the whole save is back, the battle pass with it";
    EXPECT_EQ(Label(kWindow + "Message"), "The save from 2026-12-23 10:00:00 is back");
    // The restore changes which backups there are, so a frame is run before the rows are read
    // again.
    Step();
    EXPECT_EQ(Row(0, "Coins"), "2000 G") << "the restored save is the newest";
    EXPECT_EQ(Row(1, "Coins"), "2500 G") << "the one it replaced is right behind it";

    ASSERT_TRUE(Tap(kWindow + "CloseButton"));
    EXPECT_FALSE(Shown(kPanel));
    // The coins read above could come from memory alone. After a relaunch, a restore that had
    // never been stored would show 2500.
    Relaunch();
    EXPECT_EQ(Storage::Coins(), 2000.0f) << "on disk";
}

TEST_F(SavesPanelTest, AnExportedSaveIsImportedBackAndABrokenFileChangesNothing) {
    Storage::AddItem(ItemType::Weapon, "101");
    ASSERT_TRUE(OpenSaves());
    ASSERT_TRUE(Tap(kWindow + "ExportButton"));
    const fs::path exports = dataDir() / "exports";
    // The name carries the moment of the export, with the colons dropped from the time: 10:00:00
    // becomes 100000.
    ASSERT_TRUE(fs::exists(exports / "ironvale-2026-12-23-100000.ivsave"));
    // The path may be broken onto lines after its slashes; joined up it names the file.
    std::string message = Label(kWindow + "Message");
    std::erase(message, '\n');
    EXPECT_EQ(message, "Saved to " + (exports / "ironvale-2026-12-23-100000.ivsave").string());

    // More play, then the export comes back over it.
    Storage::AddMoney(777);
    Storage::RemoveItem(1);
    ASSERT_TRUE(Tap(kWindow + "ImportButton"));
    // One button switches the list between backups and save files, so once the files are shown its
    // label names the way back.
    EXPECT_EQ(Label(kWindow + "ImportButton"), "Backups");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Row(0, "Kind"), "Save file");
    EXPECT_EQ(Row(0, "RestoreButton"), "Import");
    EXPECT_EQ(Row(0, "Coins"), "2000 G");
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(Tap(kConfirm + "ConfirmButton"));
    EXPECT_EQ(Label(kWindow + "Message"), "The save from 2026-12-23 10:00:00 is imported");
    EXPECT_EQ(Storage::Coins(), 2000.0f);
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 2u);
    EXPECT_EQ(Storage::GetStorage().storageItems[1].itemId, "101");
    Step();
    ASSERT_EQ(Rows(), 2) << "the replaced save is kept as a file of its own";

    // A file changed after it was written is refused with the reason, and the save stays.
    {
        std::ifstream in(exports / "ironvale-2026-12-23-100000.ivsave", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Both texts are 12 characters long, so only the figure changes and the rest of the file
        // keeps its place. If the text were not found, replace would throw on npos instead of
        // letting an unaltered copy through.
        bytes.replace(bytes.find("\ncoins 2000\n"), 12, "\ncoins 9000\n");
        // The temporary stream is closed at the end of the statement, so the bytes are written out
        // before the screen reads the folder. Binary mode keeps line ends as they are, which
        // matters for a file that is checked byte for byte.
        std::ofstream(exports / "changed.ivsave", std::ios::binary) << bytes;
    }
    ASSERT_TRUE(Tap(kWindow + "ImportButton")); // back to the backups
    ASSERT_TRUE(Tap(kWindow + "ImportButton")); // and to the files again, read afresh
    // The export, the save that the import replaced, and changed.ivsave.
    ASSERT_EQ(Rows(), 3);
    // The row is found by its coins, so the test does not depend on the order of the files. The
    // list still shows the altered 9000; the refusal comes only when the row is pressed.
    int changed = -1;
    for (int i = 0; i < Rows(); ++i)
        if (Row(i, "Coins") == "9000 G") changed = i;
    ASSERT_GE(changed, 0);
    const std::string before = engine::PlayerPrefs::GetString(Storage::kStorageKey);
    // Choose is not used here, because it fails when no confirmation appears, and that is the
    // result wanted.
    ASSERT_TRUE(Tap(kRows + "saveRow[" + std::to_string(changed) + "]/RestoreButton"));
    EXPECT_FALSE(Shown(kPanel + "/ConfirmPanel")) << "a file that does not check is not offered";
    EXPECT_EQ(Label(kWindow + "Message"), "Nothing was changed: the file was changed after it was written");
    EXPECT_EQ(engine::PlayerPrefs::GetString(Storage::kStorageKey), before);
    EXPECT_EQ(Storage::Coins(), 2000.0f);
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 2u);

    // A file whose header says more than its documents hold (its checksums made to match): the confirmation
    // gives the documents' figures.
    {
        save_file::Contents contents;
        std::string error;
        ASSERT_TRUE(SaveTransfer::Check(exports / "ironvale-2026-12-23-100000.ivsave", contents, error))
            << error;
        // Only the two header figures are raised. The documents still hold 2000 coins and 2 items,
        // so the list shows 99999 G while the confirmation must not.
        contents.header.coins = 99999;
        contents.header.items = 500;
        std::ofstream(exports / "boastful.ivsave", std::ios::binary) << save_file::Write(contents);
    }
    ASSERT_TRUE(Tap(kWindow + "ImportButton"));
    ASSERT_TRUE(Tap(kWindow + "ImportButton"));
    int boastful = -1;
    for (int i = 0; i < Rows(); ++i)
        if (Row(i, "Coins") == "99999 G") boastful = i;
    ASSERT_GE(boastful, 0);
    ASSERT_TRUE(Choose(boastful));
    EXPECT_NE(Label(kConfirm + "Text").find("(2000 G, 2 items)"), std::string::npos)
        << Label(kConfirm + "Text");
    ASSERT_TRUE(Tap(kConfirm + "CancelButton"));
}

} // namespace
