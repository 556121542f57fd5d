#include "game/storage/SaveBackups.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/Storage.h"
#include "support/LogCapture.h"
#include "support/TempPrefsTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

using engine::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

engine::Clock::TimePoint At(const char* iso) {
    engine::Clock::TimePoint at;
    EXPECT_TRUE(engine::Clock::ParseIso(iso, at)) << iso;
    return at;
}

class SaveBackupsTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        TempPrefsTest::SetUp();
        engine::Clock::Pin(At("2026-12-01T10:00:00"));
        Storage::Init(); // a first launch: 2000 coins and the gift
        SaveBackups::Flush();
    }
    void TearDown() override {
        SaveBackups::Flush();
        engine::Clock::UseSystem();
        TempPrefsTest::TearDown();
    }
    fs::path Folder() const { return dir_ / "backups"; }
    // The files of the folder whose names start so, by name.
    std::vector<std::string> Files(const std::string& prefix) const {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Folder(), ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                names.insert(e.path().filename().string());
        return {names.begin(), names.end()};
    }
    static save_file::Header HeaderOf(const fs::path& file) {
        save_file::Contents c;
        std::string error;
        EXPECT_TRUE(SaveBackups::Load(file, c, error)) << file << ": " << error;
        return c.header;
    }
};

TEST_F(SaveBackupsTest, TheLastTenSavesAreKeptAndAnUnchangedSaveAddsNone) {
    for (int i = 1; i <= 14; ++i) {
        Storage::AddMoney(1); // 2001 .. 2014
        SaveBackups::Flush(); // seconds pass between the saves
    }
    std::vector<SaveBackups::Info> list = Storage::Backups();
    EXPECT_EQ(Files("recent-").size(), 10u);
    // Ten recent saves, newest first, then the day's copy of the first save, whose slot has been reused.
    ASSERT_EQ(list.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(list[i].daily);
        EXPECT_EQ(list[i].header.coins, 2014.0f - i);
        EXPECT_EQ(list[i].header.items, 1);
        EXPECT_EQ(list[i].header.made, "2026-12-01T10:00:00");
        EXPECT_EQ(HeaderOf(list[i].file).coins, list[i].header.coins) << "the file checks and says the same";
    }
    EXPECT_TRUE(list[10].daily);
    EXPECT_EQ(list[10].header.coins, 2000.0f);

    const long long newest = list[0].header.sequence;
    Storage::Save();
    Storage::Init(); // a start-up offers the state it read
    EXPECT_EQ(Storage::Backups()[0].header.sequence, newest);
    Storage::AddItem(ItemType::Case, "1C");
    EXPECT_EQ(Storage::Backups()[0].header.sequence, newest + 1);
    EXPECT_EQ(Storage::Backups()[0].header.items, 2);
}

// Where threads are unavailable the saving thread writes the backups itself: the first at once, one that
// follows within the interval once it has passed or at the next flush (a close).
class SaveBackupsWithoutThreadsTest : public SaveBackupsTest {
  protected:
    void SetUp() override {
        engine::Threads::SetAvailable(false);
        SaveBackupsTest::SetUp();
    }
    void TearDown() override {
        SaveBackupsTest::TearDown();
        engine::Threads::SetAvailable(true);
    }
};

TEST_F(SaveBackupsWithoutThreadsTest, TheSavingThreadWritesTheBackupsItself) {
    auto threads = [] {
        std::error_code ec;
        return std::distance(fs::directory_iterator("/proc/self/task", ec), fs::directory_iterator());
    };
    const auto threadsBefore = threads();
    const std::size_t before = Files("recent-").size();
    ASSERT_GE(before, 1u);
    Storage::AddMoney(
        1); // within the interval of the start's backup: it waits, and nothing writes it meanwhile
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Files("recent-").size(), before);
    SaveBackups::Flush();
    EXPECT_EQ(Files("recent-").size(), before + 1);
    EXPECT_EQ(Storage::Backups()[0].header.coins, 2001.0f);
    EXPECT_EQ(threads(), threadsBefore) << "no writer thread was started";
}

TEST_F(SaveBackupsTest, TheFirstSaveOfEachOfTheLastSevenDaysIsKept) {
    // Nine days of play, three saves a day; the clock moves as the days go by.
    for (int day = 0; day < 9; ++day) {
        engine::Clock::Pin(At("2026-12-01T10:00:00") + std::chrono::hours(24 * day));
        for (int save = 0; save < 3; ++save) {
            Storage::AddMoney(day == 0 && save == 0 ? 0.5f : 1.0f);
            SaveBackups::Flush(); // hours pass between saves
        }
    }
    const std::vector<std::string> days = Files("day-");
    const std::vector<std::string> expected = {
        "day-2026-12-03.ivsave", "day-2026-12-04.ivsave", "day-2026-12-05.ivsave", "day-2026-12-06.ivsave",
        "day-2026-12-07.ivsave", "day-2026-12-08.ivsave", "day-2026-12-09.ivsave"};
    EXPECT_EQ(days, expected);
    // Each holds the first save of its day: the balance before that day's second and third saves.
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i]);
        save_file::Header h = HeaderOf(Folder() / days[i]);
        const int day = static_cast<int>(i) + 2;
        EXPECT_EQ(h.coins, 2000.5f + 3 * day);
        EXPECT_EQ(h.made.substr(0, 10), days[i].substr(4, 10));
    }
    // Its copy survives the reuse of the recent slot it was written to.
    EXPECT_EQ(Files("recent-").size(), 10u);
    EXPECT_EQ(Storage::Backups().size(), 10u + 4u)
        << "the three newest days' copies are among the recent ones";
}

// The inventory document cannot be read: the start-up takes the newest backup that checks, passing over a
// damaged one, rather than the older copy of the last start-up.
TEST_F(SaveBackupsTest, AStartThatCannotReadTheSaveRestoresTheNewestGoodBackup) {
    Storage::AddItem(ItemType::Weapon, "101");
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_);
    Storage::Init(); // the start-up copy: entries 0, 1
    Storage::AddItem(ItemType::Case, "1C");
    Storage::AddCustom(2).CustomElementData.push_back({900, {1, 2, 3}});
    Storage::AddMoney(5); // the second newest: 2005 coins, entries 0..2 with a customisation
    SaveBackups::Flush();
    Storage::AddItem(ItemType::Box, "7B");
    std::vector<SaveBackups::Info> list = Storage::Backups();
    ASSERT_EQ(list[0].header.items, 4);
    {
        // The newest backup is cut short, as a crash in the middle of its write would leave it.
        std::ifstream in(list[0].file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(list[0].file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    }
    PlayerPrefs::SetString(Storage::kStorageKey, "{\"coins\":");
    PlayerPrefs::Save();

    LogCapture log;
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_);
    Storage::Init();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::RestoredFromBackup);
    EXPECT_EQ(Storage::Recovery().restoredMade, "2026-12-01T10:00:00") << "the first screen says which one";
    EXPECT_EQ(Storage::Coins(), 2005.0f);
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 3u);
    EXPECT_EQ(Storage::GetStorage().storageItems[2].itemId, "1C");
    ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u) << "the customisation saved with it";
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].StorageId, 2);
    EXPECT_EQ(log.Count("is not offered: it is cut short"), 1);
    const std::vector<std::string>& kept = Storage::Recovery().keptKeys;
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(PlayerPrefs::GetString(kept[0]), "{\"coins\":") << "the unreadable document is kept aside";
}

// The whole store file is unreadable and moved aside: the backups beside it bring the progress back.
TEST_F(SaveBackupsTest, AStoreFileThatCannotBeReadIsReplacedByTheNewestBackup) {
    Storage::AddItem(ItemType::Weapon, "101");
    Storage::AddMoney(250);
    Storage::AddPoints(40);
    Storage::Save();
    PlayerPrefs::Close();
    std::ofstream(dir_ / "prefs.sqlite", std::ios::binary | std::ios::trunc) << "not a database at all";
    for (const char* journal : {"prefs.sqlite-wal", "prefs.sqlite-shm"})
        fs::remove(dir_ / journal);

    PlayerPrefs::Open(dir_);
    ASSERT_TRUE(PlayerPrefs::RecoveredFromBrokenFile());
    Storage::Init();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::RestoredFromBackup);
    EXPECT_FALSE(Storage::Recovery().keptFile.empty());
    EXPECT_EQ(Storage::Coins(), 2250.0f);
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 2u);
    EXPECT_EQ(Storage::Points(), 40);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_);
    Storage::Init();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None) << "the restored save reached the new store";
    EXPECT_EQ(Storage::Coins(), 2250.0f);
}

TEST_F(SaveBackupsTest, RestoringABackupKeepsTheCurrentSaveAsTheNewestBackup) {
    Storage::AddItem(ItemType::Weapon, "101");
    Storage::AddCustom(1).CustomElementData.push_back({900, {1, 2, 3}});
    Storage::AddPoints(10);
    Storage::AddMoney(100); // 2100 coins, entries 0 and 1, 10 points
    const fs::path chosen = Storage::Backups()[0].file;
    Storage::RemoveItem(1);
    Storage::AddPoints(5);
    Storage::AddMoney(-600); // 1500 coins, the weapon sold

    std::string error;
    ASSERT_TRUE(Storage::RestoreBackup(chosen, error)) << error;
    EXPECT_EQ(Storage::Coins(), 2100.0f);
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 2u);
    EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u);
    EXPECT_EQ(Storage::Points(), 10);
    std::vector<SaveBackups::Info> list = Storage::Backups();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].header.coins, 2100.0f) << "the restored save is the newest";
    EXPECT_EQ(list[1].header.coins, 1500.0f) << "and the one it replaced right behind it";

    // It is on disk, not only in memory.
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_);
    Storage::Init();
    EXPECT_EQ(Storage::Coins(), 2100.0f);
    EXPECT_EQ(Storage::Points(), 10);

    // A file that does not check changes nothing.
    const std::string before = PlayerPrefs::GetString(Storage::kStorageKey);
    std::ofstream(Folder() / "recent-3.ivsave", std::ios::binary | std::ios::trunc)
        << "ironvale-save 1\nmade";
    EXPECT_FALSE(Storage::RestoreBackup(Folder() / "recent-3.ivsave", error));
    EXPECT_EQ(error, "it is cut short");
    EXPECT_EQ(PlayerPrefs::GetString(Storage::kStorageKey), before);
    EXPECT_EQ(Storage::Coins(), 2100.0f);
}

} // namespace
