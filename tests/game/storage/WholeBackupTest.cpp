#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DropHistory.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/SaveTransfer.h"
#include "game/storage/Storage.h"
#include "support/KillWhileSaving.h"
#include "support/LogCapture.h"
#include "support/TempPrefsTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using engine::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

engine::Clock::TimePoint At(const char* iso) {
    engine::Clock::TimePoint at;
    EXPECT_TRUE(engine::Clock::ParseIso(iso, at)) << iso;
    return at;
}

// Everything a save holds, as the store gives it back: every key of every kind and the history rows.
struct Whole {
    std::vector<std::pair<std::string, PlayerPrefs::Value>> prefs;
    std::vector<DropHistory::Row> history;
    bool operator==(const Whole&) const = default;
};

// The start-up copies of the documents ("Storage.backup") are left out: every start writes them anew.
Whole Now() {
    Whole w{{}, DropHistory::Last(1000)};
    for (const PlayerPrefs::Entry& e : PlayerPrefs::Entries())
        if (!e.key.ends_with(".backup")) w.prefs.emplace_back(e.key, e.value);
    return w;
}

std::string Describe(const Whole& w) {
    std::string out =
        std::to_string(w.prefs.size()) + " keys, " + std::to_string(w.history.size()) + " rows:";
    for (const auto& [key, value] : w.prefs) {
        out += " " + key + "=";
        if (const int* i = std::get_if<int>(&value)) out += std::to_string(*i);
        if (const float* f = std::get_if<float>(&value)) out += std::to_string(*f);
        if (const std::string* text = std::get_if<std::string>(&value)) out += text->substr(0, 24);
    }
    return out;
}

class WholeBackupTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        TempPrefsTest::SetUp();
        engine::Clock::Pin(At("2026-12-01T10:00:00"));
        Storage::Init();
    }
    void TearDown() override {
        SaveBackups::Flush();
        engine::Clock::UseSystem();
        TempPrefsTest::TearDown();
    }
    // A played save: progress in keys of every kind, a long text kept in parts, drop history rows.
    static void Play(int round) {
        Storage::AddItem(ItemType::Weapon, std::to_string(100 + round));
        Storage::AddPoints(10 * round);
        PlayerPrefs::SetInt("VARUD_Stars", 3 * round);
        PlayerPrefs::SetInt("VARUD_GoldPass", round % 2);
        PlayerPrefs::SetString("Nickname", "Player " + std::to_string(round));
        PlayerPrefs::SetFloat("TotalEarned", 125.5f * static_cast<float>(round));
        PlayerPrefs::SetInt("promo.WELCOME", 1);
        PlayerPrefs::SetString("notes.long", std::string(100 * 1024, static_cast<char>('a' + round)));
        if (round % 2 == 0)
            PlayerPrefs::DeleteKey("Avatar");
        else
            PlayerPrefs::SetInt("Avatar", round);
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSell);
        Storage::AddMoney(50.0f * static_cast<float>(round));
        row.result = "coins:" + std::to_string(50 * round);
        DropHistory::Record(row);
        Storage::Save();
        SaveBackups::Flush(); // each round is a backup of its own
    }
    fs::path Newest() const {
        std::vector<SaveBackups::Info> list = Storage::Backups();
        return list.empty() ? fs::path() : list[0].file;
    }
};

// A backup is the whole store, and restoring it brings back exactly that state: every key of every kind (the
// keys added since removed, the keys removed since back), the long texts and the history rows.
TEST_F(WholeBackupTest, ARestoreBringsBackExactlyTheStateTheBackupWasTakenOf) {
    Play(1);
    const Whole taken = Now();
    const fs::path backup = Newest();
    ASSERT_FALSE(backup.empty());
    ASSERT_EQ(taken.history.size(), 1u);

    Play(2);
    Play(4);
    PlayerPrefs::SetString("Language", "Russian");
    PlayerPrefs::Save();
    ASSERT_NE(Now(), taken);

    std::string error;
    ASSERT_TRUE(Storage::RestoreBackup(backup, error)) << error;
    EXPECT_EQ(Now(), taken) << Describe(Now()) << "\nexpected " << Describe(taken);
    EXPECT_EQ(Storage::Coins(), 2050.0f);
    EXPECT_EQ(Storage::Points(), 10);
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 2u);

    Restart();
    Storage::Init();
    EXPECT_EQ(Now(), taken) << "the restored state is the one on disk";
}

// Backups of the older kind (the two documents and two counters) still read and restore what they hold; the
// rest of the save stays as it is.
TEST_F(WholeBackupTest, AnOlderBackupOfTheDocumentsOnlyStillRestores) {
    Play(1);
    save_file::Contents old;
    old.header.made = "2026-11-30T09:00:00";
    old.header.sequence = 99;
    old.header.coins = 1234;
    old.header.items = 2;
    old.prefs = {
        {"AdditionalStorage", std::string(R"({"CustomDataItem":[]})")},
        {"Count", 7},
        {"Points", 70},
        {"Storage", std::string(R"({"coins":1234,"storageItems":[{"itemType":3,"itemId":"","storageId":0},)"
                                R"({"itemType":1,"itemId":"1C","storageId":1}]})")}};
    const fs::path file = SaveBackups::Folder() / "recent-9.ivsave";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << save_file::Write(old);

    std::vector<SaveBackups::Info> list = Storage::Backups();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].file, file) << "its sequence is the highest";
    std::string error;
    ASSERT_TRUE(Storage::RestoreBackup(file, error)) << error;
    EXPECT_EQ(Storage::Coins(), 1234.0f);
    EXPECT_EQ(Storage::CountOfOpenCases(), 7);
    EXPECT_EQ(Storage::Points(), 70);
    EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Player 1") << "what the file does not hold stays";
    EXPECT_EQ(DropHistory::Count(), 1);
}

// A backup shares the parts that did not change with the one before it: only a little is written for a small
// change to a large save, and a part no backup names any more is removed.
TEST_F(WholeBackupTest, ABackupWritesOnlyThePartsThatChanged) {
    for (int i = 0; i < 20000; ++i)
        PlayerPrefs::SetInt("seen/" + std::to_string(i), i);
    Play(1);
    auto partBytes = [&] {
        std::uintmax_t total = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(SaveBackups::Folder() / "parts", ec))
            total += e.file_size();
        return total;
    };
    const std::uintmax_t before = partBytes();
    ASSERT_GT(before, 150u * 1024u);
    Storage::AddMoney(1);
    SaveBackups::Flush();
    const std::uintmax_t after = partBytes();
    EXPECT_LT(after - before, before / 4) << "a change of the balance writes a few parts, not the save again";
    for (int i = 0; i < 12; ++i) {
        Storage::AddMoney(1);
        SaveBackups::Flush();
    }
    // The parts of backups that left the ring are gone: every part left is named by a backup.
    std::set<std::string> named;
    for (const auto& e : fs::directory_iterator(SaveBackups::Folder())) {
        if (e.path().extension() != ".ivsave") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        save_file::Index index;
        std::string why;
        ASSERT_TRUE(save_file::ReadIndex(bytes, index, why)) << e.path() << ": " << why;
        for (const auto& part : index.parts)
            named.insert(save_file::PartName(part.hash));
    }
    int parts = 0;
    for (const auto& e : fs::directory_iterator(SaveBackups::Folder() / "parts")) {
        EXPECT_TRUE(named.contains(e.path().filename().string()))
            << e.path().filename() << " is named by none";
        ++parts;
    }
    EXPECT_EQ(parts, static_cast<int>(named.size()));
    std::string error;
    save_file::Contents contents;
    EXPECT_TRUE(SaveBackups::Load(Newest(), contents, error)) << error;
    EXPECT_EQ(contents.header.coins, 2063.0f);
}

// A store that is missing or empty while backups hold the progress comes back from the newest one, whole.
TEST_F(WholeBackupTest, AMissingOrEmptyStoreComesBackFromTheNewestBackup) {
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "an empty file" : "no file");
        Play(3);
        const Whole taken = Now();
        PlayerPrefs::Close();
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
            fs::remove(dir_ / name);
        if (emptied) std::ofstream(dir_ / "prefs.sqlite", std::ios::binary | std::ios::trunc);

        LogCapture log;
        PlayerPrefs::Open(dir_);
        Storage::Init();
        EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::RestoredFromBackup);
        EXPECT_EQ(Storage::Recovery().restoredMade, "2026-12-01T10:00:00");
        EXPECT_EQ(Now(), taken) << Describe(Now());
        EXPECT_EQ(log.Count("the store holds no save"), 1);
        Restart();
        Storage::Init();
        EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::None);
    }
}

// The store's write-ahead log is damaged and the store reads as an older save than its newest backup: the
// damaged files are kept aside and the backup, the newer of the two, comes back.
TEST_F(WholeBackupTest, AStoreThatFellBehindItsBackupIsKeptAsideAndTheBackupRestored) {
    Play(1);
    Restart(); // a clean exit folds the log into the file
    Storage::Init();
    // The files as a crash leaves them: the last saves are still in the write-ahead log.
    const fs::path crashed = dir_ / "crashed";
    fs::create_directories(crashed);
    Play(2);
    Play(3);
    const Whole taken = Now();
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
        fs::copy_file(dir_ / name, crashed / name);
    ASSERT_GT(fs::file_size(crashed / "prefs.sqlite-wal"), 8192u);
    PlayerPrefs::Close();
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
        fs::copy_file(crashed / name, dir_ / name, fs::copy_options::overwrite_existing);
    {
        // Bytes in the middle of the log go bad: SQLite reads the log only up to them.
        std::fstream wal(dir_ / "prefs.sqlite-wal", std::ios::binary | std::ios::in | std::ios::out);
        wal.seekp(static_cast<std::streamoff>(fs::file_size(dir_ / "prefs.sqlite-wal") / 3));
        wal.write("damaged!damaged!", 16);
    }

    LogCapture log;
    PlayerPrefs::Open(dir_);
    Storage::Init();
    EXPECT_EQ(Storage::LoadProblem(), StorageLoadProblem::RestoredFromBackup);
    EXPECT_EQ(Now(), taken) << Describe(Now());
    const fs::path kept = Storage::Recovery().keptFile;
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(kept.string() + "-wal")) << "the damaged log is kept with its file";
    EXPECT_EQ(log.Count("saves were lost"), 1);
}

// A kill at any moment of a run of restores, or of imports, leaves exactly the last save the run was told was
// in place or the one being put in place, never an older one and never a mix.
TEST_F(WholeBackupTest, AKilledRestoreOrImportLeavesTheLastAcknowledgedSaveOrTheNext) {
    std::vector<fs::path> backups, exports;
    std::vector<float> coins;
    for (int round = 1; round <= 4; ++round) {
        Play(round);
        backups.push_back(Newest());
        coins.push_back(Storage::Coins());
        exports.push_back(dir_ / "chosen" / ("e" + std::to_string(round) + ".ivsave"));
        std::string error;
        ASSERT_TRUE(SaveTransfer::Export(exports.back(), error)) << error;
    }
    // The files the restores read are copies of their own, so the ring the restores add to cannot reach them.
    const fs::path chosen = dir_ / "chosen";
    fs::create_directories(chosen / "parts");
    for (std::size_t i = 0; i < backups.size(); ++i) {
        fs::copy_file(backups[i], chosen / ("b" + std::to_string(i) + ".ivsave"));
        backups[i] = chosen / ("b" + std::to_string(i) + ".ivsave");
    }
    for (const auto& e : fs::directory_iterator(SaveBackups::Folder() / "parts"))
        fs::copy_file(e.path(), chosen / "parts" / e.path().filename(), fs::copy_options::skip_existing);
    PlayerPrefs::Close();

    const int n = static_cast<int>(backups.size());
    for (const bool importing : {false, true})
        for (int wanted : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(importing ? "import " : "restore ") + std::to_string(wanted));
            const int confirmed = KillWhileSaving(dir_, wanted, [&](int i) {
                Storage::Init();
                std::string error;
                const auto at = static_cast<std::size_t>(i % n);
                return importing ? SaveTransfer::Import(exports[at], error)
                                 : Storage::RestoreBackup(backups[at], error);
            });
            ASSERT_GE(confirmed, wanted);
            PlayerPrefs::Open(dir_);
            Storage::Init();
            const float now = Storage::Coins();
            const float last = coins[static_cast<std::size_t>(confirmed % n)];
            const float next = coins[static_cast<std::size_t>((confirmed + 1) % n)];
            EXPECT_TRUE(now == last || now == next) << now << " is neither " << last << " nor " << next;
            EXPECT_EQ(PlayerPrefs::GetString("Nickname"),
                      "Player " + std::to_string(now == last ? confirmed % n + 1 : (confirmed + 1) % n + 1))
                << "the keys come back with the documents they were saved with";
            PlayerPrefs::Close();
        }
}

} // namespace
