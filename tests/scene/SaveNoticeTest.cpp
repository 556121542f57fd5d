/*
 * Checks the notices that tell a player when progress is not being kept, or when a save was
 * damaged and what took its place. The scene tests spoil the store, its folder or the room to
 * write, usually inside a relaunch, then read coins and notice labels from the new start. The plan
 * tests call PlanSaveNotice directly with made-up outcomes. The scene tests count from a new
 * game's 2000 coins, so the balance after a relaunch shows which copy of the save was loaded.
 */
#include "support/DamageStore.h"
#include "support/FileSizeLimit.h"
#include "support/GameSceneFixture.h"
#include "support/PrefsTestFolder.h"

#include "game/common/LanguageContoller.h"
#include "game/storage/Storage.h"
#include "game/ui/SaveNotice.h"

#include <optional>

namespace {
namespace fs = std::filesystem;

// Three separate objects, so each notice can be shown or closed without the others. The message is
// read from the Text child; Recovered also has a Kept line naming where the old data went.
constexpr const char* kNotKept = "Canvas/SaveNotice/NotKept";
constexpr const char* kRecovered = "Canvas/SaveNotice/Recovered";
constexpr const char* kSaveFailing = "Canvas/SaveNotice/SaveFailing";

class SaveNoticeTest : public GameSceneFixture {
  protected:
    void TearDown() override {
        // Must come before the base TearDown: as a member, the guard would otherwise live until
        // the fixture is destroyed, which is after TearDown has run.
        readOnly_.reset(); // gives the folder back before it is removed
        GameSceneFixture::TearDown();
    }
    // Plays a little so the save differs from the copy the first start-up kept, then starts again after
    // damaging the store file with the SQL; without the rolling backups, as a folder that lost them.
    void RelaunchAfterDamage(const std::string& sql, bool keepBackups = true) {
        // The amount tells the two sources of a restore apart: 2000 + 1234 = 3234 comes back from
        // a rolling backup, while the copy kept at the first start still holds 2000.
        Storage::AddMoney(1234);
        Relaunch([&] {
            DamageStore(dataDir(), sql);
            if (!keepBackups) ForgetBackups();
        });
    }
    // A folder that does not exist is no error for remove_all, so this can be called whether or
    // not a backup was made.
    void ForgetBackups() { fs::remove_all(dataDir() / "backups"); }
    // Empty except in the read-only test, which fills it halfway through a relaunch.
    std::optional<prefs_test::ReadOnlyFolder> readOnly_;
};

TEST_F(SaveNoticeTest, AGoodSaveShowsNoNotice) {
    EXPECT_FALSE(Shown(kNotKept));
    EXPECT_FALSE(Shown(kRecovered));
    // The first start had no earlier save to load; this one reads a save that exists, and must
    // stay just as quiet.
    Relaunch();
    EXPECT_FALSE(Shown(kNotKept));
    EXPECT_FALSE(Shown(kRecovered));
}

// A full disk mid-game: the notice says progress is not being kept while saves fail, and goes once one gets
// through; nothing earned meanwhile is lost.
TEST_F(SaveNoticeTest, ASaveTheDiskRefusesShowsANoticeUntilSavesWorkAgain) {
    EXPECT_FALSE(Shown(kSaveFailing));
    {
        // The limit lasts to the closing brace, so the save made by AddMoney is refused, while the
        // checks after the block already run with writing possible again.
        FileSizeLimit full(1);
        Storage::AddMoney(10);
        Step();
    }
    ASSERT_TRUE(Shown(kSaveFailing));
    EXPECT_EQ(Label(std::string(kSaveFailing) + "/Text"),
              "Progress is not being kept: the save cannot be written (is the disk full?). It will be saved "
              "as soon "
              "as it can.");
    // Writing works by now, but a frame alone does not clear the notice; it takes the next save,
    // made by the AddMoney below.
    Step();
    EXPECT_TRUE(Shown(kSaveFailing)) << "until a save gets through";
    Storage::AddMoney(10);
    Step();
    EXPECT_FALSE(Shown(kSaveFailing));
    Relaunch();
    // 2000 + 10 + 10: the first 10 stayed in memory when its save was refused, and the second save
    // wrote both.
    EXPECT_FLOAT_EQ(Storage::Coins(), 2020) << "the refused save went to disk with the next one";
}

// Both calls describe a store that cannot be written and differ only in the last argument, which
// picks the text.
TEST(SaveNoticePlanTest, AStoreHeldByAnotherProgramIsNotCalledAFolderThatCannotBeWritten) {
    const SaveNoticePlan inUse = PlanSaveNotice({}, false, "/saves", true);
    ASSERT_TRUE(inUse.notKept);
    EXPECT_EQ(inUse.notKept->key, "save_notice.in_use");
    const SaveNoticePlan readOnly = PlanSaveNotice({}, false, "/saves", false);
    ASSERT_TRUE(readOnly.notKept);
    EXPECT_EQ(readOnly.notKept->key, "save_notice.not_kept");
}

TEST_F(SaveNoticeTest, AFolderThatCannotBeWrittenShowsTheProgressAndSaysItIsNotKept) {
    Storage::AddMoney(500);
    Relaunch([&] {
        readOnly_.emplace(dataDir());
        // Inside a lambda a failed ASSERT leaves only the lambda, so the test is marked failed but
        // the relaunch and the checks below still run.
        ASSERT_TRUE(readOnly_->Effective()) << "the test cannot make the folder read-only";
    });
    // 2000 + 500, saved before the folder was locked.
    EXPECT_FLOAT_EQ(Storage::Coins(), 2500) << "the save is read even though it cannot be written";
    ASSERT_TRUE(Shown(kNotKept));
    EXPECT_EQ(Label(std::string(kNotKept) + "/Text"),
              "Progress will not be kept: the save folder " + dataDir().string() + " cannot be written.");
    EXPECT_FALSE(Shown(kRecovered));

    ASSERT_TRUE(Tap(std::string(kNotKept) + "/CloseButton"));
    EXPECT_FALSE(Shown(kNotKept));
    EXPECT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton")) << "the game plays on";
}

TEST_F(SaveNoticeTest, ASaveRestoredFromItsNewestBackupSaysWhenItWasMade) {
    // The value is cut off after the colon, so it is no longer valid JSON, while the store itself
    // still opens.
    RelaunchAfterDamage("UPDATE prefs SET value = '{\"coins\":' WHERE key = 'Storage'");
    EXPECT_FLOAT_EQ(Storage::Coins(), 3234) << "the backup of the last save";
    ASSERT_TRUE(Shown(kRecovered));
    EXPECT_EQ(Label(std::string(kRecovered) + "/Text"),
              "Your save could not be read, so the backup made at 2026-12-23 10:00 (UTC) was restored.");
    const std::vector<std::string>& kept = Storage::Recovery().keptKeys;
    ASSERT_FALSE(kept.empty());
    // rfind with position 0 matches only at the start, so this compares the beginning of the line
    // and leaves room for further keys after the first.
    EXPECT_EQ(Label(std::string(kRecovered) + "/Kept")
                  .rfind("The unreadable data is kept in prefs.sqlite as " + kept[0], 0),
              0u);
}

TEST_F(SaveNoticeTest, ASaveRestoredFromItsCopyNamesTheKeyTheDamagedOneIsKeptUnder) {
    // With the backups folder gone, the next source is the copy held in the store itself, so the
    // 1234 coins earned since are lost.
    RelaunchAfterDamage("UPDATE prefs SET value = '{\"coins\":' WHERE key = 'Storage'", false);
    EXPECT_FLOAT_EQ(Storage::Coins(), 2000) << "the copy from the last good start-up";
    ASSERT_TRUE(Shown(kRecovered));
    EXPECT_EQ(Label(std::string(kRecovered) + "/Text"),
              "Your save could not be read, so the copy from your last start was restored.");
    // The damaged inventory, and the customisations that went with it, each under a key of its own.
    const std::vector<std::string>& kept = Storage::Recovery().keptKeys;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].rfind("Storage.broken-", 0), 0u) << kept[0];
    for (const std::string& key : kept)
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key)) << key << ": the name shown is where the bytes are";
    EXPECT_EQ(Label(std::string(kRecovered) + "/Kept"),
              "The unreadable data is kept in prefs.sqlite as " + kept[0] + ", " + kept[1] + ".");
    EXPECT_FALSE(Shown(kNotKept));

    // The back key closes the notice first, as its close button does, and then the screen behaves as before.
    Hub()->Back();
    Step();
    EXPECT_FALSE(Shown(kRecovered));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

TEST_F(SaveNoticeTest, ASaveWithNoGoodCopySaysANewGameStartedAndWhereTheOldOneIs) {
    // Both the save and its copy are spoiled and the backups removed, so no source is left.
    RelaunchAfterDamage("UPDATE prefs SET value = 'not a save' WHERE key IN ('Storage', 'Storage.backup')",
                        false);
    // The same 2000 as a restored copy would give, so only the text below proves that a new game
    // was started.
    EXPECT_FLOAT_EQ(Storage::Coins(), 2000);
    ASSERT_TRUE(Shown(kRecovered));
    EXPECT_EQ(Label(std::string(kRecovered) + "/Text"),
              "Your save could not be read and had no good copy, so a new game was started.");
    const std::string kept = Label(std::string(kRecovered) + "/Kept");
    EXPECT_NE(kept.find("prefs.sqlite as Storage.broken-"), std::string::npos) << kept;
}

TEST_F(SaveNoticeTest, AStoreFileThatCannotBeOpenedIsNamedOverTheAgreementOfTheNewGame) {
    Storage::AddMoney(1234);
    Relaunch([&] {
        // The whole file is overwritten, not one value in it, so the store cannot be opened at all
        // and the file is moved aside under a new name.
        prefs_test::WriteBytes(dataDir() / "prefs.sqlite", std::string(4096, 'x'));
        ForgetBackups(); // with them, the save would come back (SaveBackupsTest)
    });
    ASSERT_TRUE(Shown(kRecovered));
    EXPECT_EQ(Label(std::string(kRecovered) + "/Text"),
              "Your save file could not be opened, so a new game was started.");
    const std::string name = Storage::Recovery().keptFile.filename().string();
    EXPECT_EQ(name.rfind("prefs.sqlite.broken-", 0), 0u) << name;
    EXPECT_TRUE(fs::exists(dataDir() / name));
    EXPECT_EQ(prefs_test::ReadBytes(dataDir() / name), std::string(4096, 'x')) << "kept as it was";
    EXPECT_EQ(Label(std::string(kRecovered) + "/Kept"),
              "The old file is kept in the save folder as " + name + ".");

    // A new game starts with the agreement, and the notice sits over it; the agreement still holds the back
    // key.
    ASSERT_TRUE(Shown("Canvas/AgreePanel"));
    Hub()->Back();
    Step();
    EXPECT_FALSE(Shown(kRecovered));
    // The second press reaches the agreement, which stays up until its button is tapped.
    Hub()->Back();
    Step();
    EXPECT_TRUE(Shown("Canvas/AgreePanel"));
    EXPECT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
}

TEST_F(SaveNoticeTest, TheNoticeFollowsTheLanguage) {
    RelaunchAfterDamage("UPDATE prefs SET value = '[' WHERE key = 'Storage'");
    ASSERT_TRUE(Shown(kRecovered));
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    Step();
    // The notice was already open when the language changed, so its text, date included, must be
    // rebuilt in place.
    EXPECT_EQ(Label(std::string(kRecovered) + "/Text"),
              "Сохранение не читалось, поэтому восстановлена копия от 2026-12-23 10:00 (UTC).");
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

// What each start-up outcome tells, without a scene.
TEST(SaveNoticePlanTest, EachOutcomeGetsItsTextAndTheNameOfWhatWasKept) {
    // The name, recovery and writable are the input; the last three are the expected texts, where
    // an empty one means that line is absent. Kept keys are joined with a comma, and a kept file
    // is named without its folder. A backup time of 2026-12-22T18:30:00 is shown as 2026-12-22
    // 18:30, and without a time the plain restored text is used.
    struct Case {
        const char* name;
        StorageRecovery recovery;
        bool writable;
        std::optional<SaveNoticeText> notKept, recovery_, keptAs;
    } cases[] = {
        {"nothing happened", {}, true, {}, {}, {}},
        {"read-only folder", {}, false, SaveNoticeText{"save_notice.not_kept", {"/saves"}}, {}, {}},
        {"restored, two keys kept",
         {StorageLoadProblem::RestoredFromBackup, {"Storage.broken-1", "AdditionalStorage.aside-1"}, {}},
         true,
         {},
         SaveNoticeText{"save_notice.restored", {}},
         SaveNoticeText{"save_notice.kept_key", {"Storage.broken-1, AdditionalStorage.aside-1"}}},
        {"customisations reset",
         {StorageLoadProblem::CustomisationsReset, {"AdditionalStorage.broken-1"}, {}},
         true,
         {},
         SaveNoticeText{"save_notice.customisations_reset", {}},
         SaveNoticeText{"save_notice.kept_key", {"AdditionalStorage.broken-1"}}},
        {"file moved aside on a read-only disk",
         {StorageLoadProblem::StartedNew, {}, "/saves/prefs.sqlite.broken-20261223-100000"},
         false,
         SaveNoticeText{"save_notice.not_kept", {"/saves"}},
         SaveNoticeText{"save_notice.started_new_file", {}},
         SaveNoticeText{"save_notice.kept_file", {"prefs.sqlite.broken-20261223-100000"}}},
        {"the store file unreadable, the newest backup restored",
         {StorageLoadProblem::RestoredFromBackup,
          {},
          "/saves/prefs.sqlite.broken-20261223-100000",
          "2026-12-22T18:30:00"},
         true,
         {},
         SaveNoticeText{"save_notice.restored_backup", {"2026-12-22 18:30"}},
         SaveNoticeText{"save_notice.kept_file", {"prefs.sqlite.broken-20261223-100000"}}},
        {"restored but nothing could be renamed",
         {StorageLoadProblem::RestoredFromBackup, {}, {}},
         false,
         SaveNoticeText{"save_notice.not_kept", {"/saves"}},
         SaveNoticeText{"save_notice.restored", {}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument for a store in use is left at its default, so the rows that are not
        // writable expect the folder text.
        SaveNoticePlan plan = PlanSaveNotice(c.recovery, c.writable, "/saves");
        EXPECT_EQ(plan.notKept, c.notKept);
        EXPECT_EQ(plan.recovery, c.recovery_);
        EXPECT_EQ(plan.keptAs, c.keptAs);
    }
}

} // namespace
