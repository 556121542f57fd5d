/*
 * Exercises the PlayerPrefs key-value store through its static calls, against real files in a
 * temporary folder. The store is shared by the whole process, so the fixture closes and empties it
 * after each test. A typical test sets values, crosses a boundary and reads them back: Close then
 * Open writes the pending changes first, while Open without Close drops them and stands for a
 * crash. Other tests break, lock or size-limit the file around an Open or a Save, then check the
 * return value, the log line and the bytes left on disk. The last fixture adds SQL rows that are
 * queued beside the values and written by the same Save.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Time.h"
#include "support/FileSizeLimit.h"
#include "support/KillWhileSaving.h"
#include "support/PrefsTestFolder.h"

#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <variant>

using engine::PlayerPrefs;
using prefs_test::LogCapture;
using prefs_test::ReadBytes;
using prefs_test::ReadOnlyFolder;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

namespace {

using Value = std::variant<int, float, std::string>;

// One entry for Put and ExpectStored; the alternative held by the variant decides which setter and
// getter are used.
struct Stored {
    std::string key;
    Value value;
};

// Floats are compared by bit pattern because == would accept 0.0 for -0.0 and would reject a NaN
// even when it came back unchanged.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Bytes that look like nothing in particular, the same on every run.
std::string Noise(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so overflow is well
        // defined and the sequence depends only on the seed.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very short
        // periods.
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// get_if yields null for every alternative but the held one, so exactly one setter runs; std::get
// in the last branch cannot throw, since string is all that remains.
void Put(const Stored& s) {
    if (const int* i = std::get_if<int>(&s.value))
        PlayerPrefs::SetInt(s.key, *i);
    else if (const float* f = std::get_if<float>(&s.value))
        PlayerPrefs::SetFloat(s.key, *f);
    else
        PlayerPrefs::SetString(s.key, std::get<std::string>(s.value));
}

// Reads the key back with the getter of its own kind, using a default that differs from the stored value.
void ExpectStored(const Stored& s) {
    // The key is cut to 40 characters so that the 1000-character key does not flood a failure
    // message.
    SCOPED_TRACE("key \"" + s.key.substr(0, 40) + "\"");
    EXPECT_TRUE(PlayerPrefs::HasKey(s.key));
    if (const int* i = std::get_if<int>(&s.value)) {
        // A stored 0 is read with default 1 and anything else with default 0, so a getter that
        // merely returned its default would fail.
        EXPECT_EQ(PlayerPrefs::GetInt(s.key, *i == 0 ? 1 : 0), *i);
    } else if (const float* f = std::get_if<float>(&s.value)) {
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat(s.key, 12345.0f)), Bits(*f));
    } else {
        const std::string& text = std::get<std::string>(s.value);
        std::string got = PlayerPrefs::GetString(s.key, text.empty() ? "default" : "");
        EXPECT_EQ(got.size(), text.size());
        // Compared inside EXPECT_TRUE rather than EXPECT_EQ, so a mismatch in the 600 KB value is
        // not printed in full; the size check above gives the first hint.
        EXPECT_TRUE(got == text);
    }
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the folder still exists while the store closes.
    // DeleteAll after Close clears what remains in memory, which the next test would otherwise
    // see, and UseSystem undoes a pinned clock.
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        engine::Clock::UseSystem();
    }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    void Open() { ASSERT_TRUE(PlayerPrefs::Open(folder.path())); }
    // Close writes changes that were never passed to Save, so what is read afterwards came from
    // the file. Calling Open alone has the opposite effect and discards them.
    void Reopen() {
        PlayerPrefs::Close();
        Open();
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(PlayerPrefsTest, EveryKindOfValueComesBackExactlyAfterAReopen) {
    // Covers the limits of each kind, text with quotes, NUL and invalid UTF-8, and keys that are
    // empty, long or shaped like SQL. Values with an inner NUL need the explicit length 3, since a
    // plain literal would stop at the NUL.
    const std::vector<Stored> values = {
        {"Count", 0},
        {"Points", INT_MAX},
        {"negative", INT_MIN},
        {"minus one", -1},
        {"coins", 2000.0f},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", FLT_MAX},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan with payload", std::bit_cast<float>(0x7fc01234u)},
        {"empty", std::string()},
        {"Nickname", std::string("Игрок №1 — ☂ 🎁")},
        {"Storage",
         std::string(R"({"coins":2000,"storageItems":[{"itemType":3,"itemId":"","storageId":0}]})")},
        {"quotes", std::string("it's \"quoted\"; DROP TABLE prefs; --")},
        {"inner nul", std::string("a\0b", 3)},
        {"not utf-8", std::string("\xff\xfe\x80 bytes")},
        {"large", Noise(600 * 1024, 7)},
        {"", std::string("the empty key")},
        {"ключ/{0}", 5},
        {"'); DELETE FROM prefs; --", 6},
        {std::string(1000, 'k'), 7.5f},
    };
    Open();
    for (const auto& v : values)
        Put(v);
    // This round reads what is held in memory; the one after Reopen reads what the file gave back,
    // so a failure shows which side lost the value.
    for (const auto& v : values)
        ExpectStored(v);
    Reopen();
    for (const auto& v : values)
        ExpectStored(v);
}

TEST_F(PlayerPrefsTest, TheKindIsPartOfTheValue) {
    struct Case {
        const char* name;
        Value value;
    };
    const Case cases[] = {{"an integer", 5}, {"a float", 5.0f}, {"a string", std::string("5")}};
    Open();
    // The same key is reused on purpose: in the second round 5.0f replaces the integer 5, so
    // GetInt must give -7 again, neither the old 5 nor a converted 5.0f.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put({"key", c.value});
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("key", -7), std::holds_alternative<int>(c.value) ? 5 : -7);
        EXPECT_EQ(PlayerPrefs::GetFloat("key", -7.0f), std::holds_alternative<float>(c.value) ? 5.0f : -7.0f);
        EXPECT_EQ(PlayerPrefs::GetString("key", "none"),
                  std::holds_alternative<std::string>(c.value) ? "5" : "none");
    }
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
    Open();
    EXPECT_FALSE(PlayerPrefs::HasKey("Agreement"));
    EXPECT_EQ(PlayerPrefs::GetInt("Agreement", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Agreement", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Agreement", "x"), "x");
    // Without a default argument a missing key reads as 0 or as the empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("Agreement"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Agreement"), "");
}

TEST_F(PlayerPrefsTest, DeletionsReachTheDisk) {
    Open();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "three");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("never set");
    PlayerPrefs::DeleteKey("c");
    // Deleted and set again before any save: the later call has to win, so the pending deletion
    // must not remove the new value.
    PlayerPrefs::SetString("c", "three again");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("c"), "three again");

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // A value set after the wipe belongs to the new contents, so the same write must drop a and c
    // yet keep d.
    PlayerPrefs::SetInt("d", 4);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);

    // Nothing is set after this wipe, so it has to count as a change by itself or d would return
    // from the file.
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));
}

// A cache of HasKey answers replays the single deletions since it last looked, and learns when it cannot.
TEST_F(PlayerPrefsTest, TheKeysDeletedOneAtATimeAreListedUntilAWipeOrAnotherFile) {
    Open();
    for (const char* key : {"a", "b", "c", "d"})
        PlayerPrefs::SetInt(key, 1);
    // Starts with a stale entry to show that KeysRemovedSince replaces the contents of the vector
    // instead of appending to them.
    std::vector<std::string> keys{"left over"};
    const std::uint64_t start = PlayerPrefs::Removals();
    EXPECT_TRUE(PlayerPrefs::KeysRemovedSince(start, keys));
    EXPECT_TRUE(keys.empty());

    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("never set");
    // Taken after the deletion of b and the deletion that found nothing, so asking from here lists
    // only d while asking from start lists b and d.
    const std::uint64_t afterB = PlayerPrefs::Removals();
    PlayerPrefs::DeleteKey("d");
    ASSERT_TRUE(PlayerPrefs::KeysRemovedSince(start, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "d"})) << "a key that was not there is no deletion";
    ASSERT_TRUE(PlayerPrefs::KeysRemovedSince(afterB, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"d"}));
    EXPECT_FALSE(PlayerPrefs::KeysRemovedSince(PlayerPrefs::Removals() + 1, keys)) << "a count never read";

    // A count is only good for the file it was read under: after a reopen the answer is false, and
    // the caller has to look every key up again.
    const std::uint64_t beforeOpen = PlayerPrefs::Removals();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::KeysRemovedSince(beforeOpen, keys)) << "the file may hold other keys";
    const std::uint64_t opened = PlayerPrefs::Removals();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::KeysRemovedSince(opened, keys)) << "a wipe came after the deletion";

    // Past a few thousand deletions the list is dropped rather than kept growing.
    const std::uint64_t beforeMany = PlayerPrefs::Removals();
    // Each round sets the key first, because deleting a missing key is not counted; this makes
    // 5000 real deletions.
    for (int i = 0; i < 5000; ++i) {
        PlayerPrefs::SetInt("k", i);
        PlayerPrefs::DeleteKey("k");
    }
    EXPECT_FALSE(PlayerPrefs::KeysRemovedSince(beforeMany, keys));
    // Dropping the list invalidates older counts only; a count read afterwards works as before.
    const std::uint64_t recent = PlayerPrefs::Removals();
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::DeleteKey("k");
    ASSERT_TRUE(PlayerPrefs::KeysRemovedSince(recent, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"k"}));
}

TEST_F(PlayerPrefsTest, ACrashLosesOnlyWhatWasNotSaved) {
    Open();
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::SetString("Storage", "v1");
    PlayerPrefs::SetFloat("kept", 1.5f);
    ASSERT_TRUE(PlayerPrefs::Save());

    // From here on nothing is saved: a change, a new key, a single deletion and a wipe all have to
    // be undone by the Open below.
    PlayerPrefs::SetInt("saved", 2);
    PlayerPrefs::SetInt("unsaved", 3);
    PlayerPrefs::DeleteKey("Storage");
    PlayerPrefs::DeleteAll();
    // Opening again without Close is what the next start sees after the game died here.
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetString("Storage"), "v1");
    EXPECT_EQ(PlayerPrefs::GetFloat("kept"), 1.5f);
    EXPECT_TRUE(log.Contains("drops the unsaved changes"));
}

// The pattern written by save number n; a half-written save would mix two of them.
std::string Generation(int n) {
    // The length tells apart generations that share a letter: 1 and 27 both give 'b', but with
    // 65537 and 65563 characters.
    return std::string(64 * 1024 + n, static_cast<char>('a' + n % 26));
}

TEST_F(PlayerPrefsTest, AKilledProcessLeavesTheLastCompletedSave) {
    // Each save writes its number at both ends and a matching pattern between them, so a file that
    // mixes two saves shows up as a disagreement among the three keys.
    const int confirmed = KillWhileSaving(folder.path(), 40, [](int n) {
        PlayerPrefs::SetInt("first", n);
        PlayerPrefs::SetString("middle", Generation(n));
        PlayerPrefs::SetInt("last", n);
        return PlayerPrefs::Save();
    });
    ASSERT_GE(confirmed, 40) << "the writing process stopped early";

    Open();
    int first = PlayerPrefs::GetInt("first");
    // At least, not equal: a save can complete just before the kill without having been counted
    // yet.
    EXPECT_GE(first, confirmed);
    EXPECT_EQ(PlayerPrefs::GetInt("last"), first);
    EXPECT_TRUE(PlayerPrefs::GetString("middle") == Generation(first));
    EXPECT_FALSE(PlayerPrefs::RecoveredFromBrokenFile());
}

// Offsets of two fields in the SQLite file header.
constexpr size_t kUserVersionOffset = 60;
constexpr size_t kApplicationIdOffset = 68;

// Overwrites bytes in place and keeps the file size. A range past the end fails the assertion and
// returns before anything is written, since replace would otherwise make the content longer.
void PokeBytes(const std::filesystem::path& file, size_t at, const std::string& bytes) {
    std::string content = ReadBytes(file);
    ASSERT_LE(at + bytes.size(), content.size());
    content.replace(at, bytes.size(), bytes);
    WriteBytes(file, content);
}

// "prefs.sqlite.broken-" followed by a date and time as YYYYmmdd-HHMMSS.
bool IsBrokenFileName(const std::string& name) {
    const std::string prefix = "prefs.sqlite.broken-";
    // Each 'd' stands for one digit and any other character must match itself.
    const std::string stamp = "dddddddd-dddddd";
    // The length must be exactly 20 + 15 = 35, which also rejects the numbered names that carry a
    // suffix such as "-2".
    if (name.size() != prefix.size() + stamp.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = 0; i < stamp.size(); ++i) {
        char c = name[prefix.size() + i];
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold.
        if (stamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != stamp[i]) return false;
    }
    return true;
}

struct BrokenCase {
    const char* name;
    // Receives the path of the closed store file and damages it in place; it must leave something
    // there, because the test reads the bytes back afterwards.
    std::function<void(const std::filesystem::path&)> breakFile;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the ordinary fixture with the parameter, so every fault runs with the same folder, log
// capture and cleanup.
class PlayerPrefsBrokenFileTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PlayerPrefsBrokenFileTest, IsMovedAsideAndAFreshStoreStarts) {
    Open();
    PlayerPrefs::SetInt("Points", 40);
    // Large enough that the file reaches well past byte 4296, the end of the range that
    // scrambled_page overwrites.
    PlayerPrefs::SetString("Storage", Noise(20000, 3));
    PlayerPrefs::Close();
    GetParam().breakFile(folder.prefsFile());
    // Read after the damage and before Open, which moves the file away; this is the copy the moved
    // file has to match.
    const std::string brokenBytes = ReadBytes(folder.prefsFile());

    Open();
    EXPECT_TRUE(PlayerPrefs::RecoveredFromBrokenFile());
    const std::filesystem::path moved = PlayerPrefs::BrokenFileMovedTo();
    EXPECT_EQ(moved.parent_path(), folder.path());
    EXPECT_TRUE(IsBrokenFileName(moved.filename().string())) << moved;
    EXPECT_TRUE(ReadBytes(moved) == brokenBytes) << "the moved file must keep the original bytes";
    EXPECT_TRUE(log.Contains("moved aside to " + moved.string())) << "expected one clear log line";

    EXPECT_FALSE(PlayerPrefs::HasKey("Points"));
    // The replacement store has to be usable and durable too. The second open finds it intact, so
    // the recovery flag describes the latest Open only.
    PlayerPrefs::SetInt("Points", 7);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::RecoveredFromBrokenFile());
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 7);
    EXPECT_TRUE(ReadBytes(moved) == brokenBytes);
}

// The faults fall into two groups. Garbage, text, cut files and a scrambled page are damage to the
// database itself; header_only keeps 60 bytes, less than the 100-byte SQLite header. The last
// three change only an identifying field, so the file stays a readable database and the store has
// to check that field itself. The layout case passes length 4 because its bytes begin with NULs.
// The lambda at the end names the tests, and googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlayerPrefsBrokenFileTest,
    ::testing::Values(
        BrokenCase{"garbage", [](const auto& f) { WriteBytes(f, Noise(8192, 11)); }},
        BrokenCase{"text", [](const auto& f) { WriteBytes(f, "coins=2000\nPoints=40\n"); }},
        BrokenCase{"truncated",
                   [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
        BrokenCase{"header_only", [](const auto& f) { std::filesystem::resize_file(f, 60); }},
        BrokenCase{"scrambled_page", [](const auto& f) { PokeBytes(f, 4096, Noise(200, 5)); }},
        BrokenCase{"foreign_application", [](const auto& f) { PokeBytes(f, kApplicationIdOffset, "ABCD"); }},
        BrokenCase{"no_application",
                   [](const auto& f) { PokeBytes(f, kApplicationIdOffset, std::string(4, '\0')); }},
        BrokenCase{"unknown_layout",
                   [](const auto& f) { PokeBytes(f, kUserVersionOffset, std::string("\0\0\0\x63", 4)); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerPrefsTest, BrokenFilesOfTheSameSecondGetNumberedNames) {
    // With the clock pinned both moves get the same time stamp, which forces a name clash and lets
    // the expected names be spelled out.
    engine::Clock::Pin(std::chrono::sys_days{std::chrono::December / 23 / 2026} + std::chrono::hours(13) +
                       std::chrono::minutes(31) + std::chrono::seconds(22));
    const std::string first = "first broken file", second = "second broken file";
    WriteBytes(folder.prefsFile(), first);
    Open();
    // Overwrites the fresh store that the previous Open created, so the next Open meets a second
    // broken file under the same name.
    WriteBytes(folder.prefsFile(), second);
    Open();

    const auto base = folder.path() / "prefs.sqlite.broken-20261223-133122";
    EXPECT_EQ(ReadBytes(base), first);
    EXPECT_EQ(ReadBytes(base.string() + "-2"), second);
    // The reported path is that of the latest move, including its number.
    EXPECT_EQ(PlayerPrefs::BrokenFileMovedTo(), base.string() + "-2");
}

TEST_F(PlayerPrefsTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    std::filesystem::create_directory(folder.prefsFile());
    WriteBytes(folder.prefsFile() / "inside", "keep me");
    Open();
    EXPECT_TRUE(PlayerPrefs::RecoveredFromBrokenFile());
    // The folder is moved as a whole, so what was inside is found under the new name.
    EXPECT_EQ(ReadBytes(PlayerPrefs::BrokenFileMovedTo() / "inside"), "keep me");
    PlayerPrefs::SetInt("Count", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, JournalsWithoutTheirDatabaseAreMovedAsideNotReplayed) {
    Open();
    PlayerPrefs::SetInt("Count", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Must be read while the store is open: SQLite normally folds the log into the database and
    // removes it when the last connection closes.
    const std::string journal = ReadBytes(folder.prefsFile().string() + "-wal");
    ASSERT_FALSE(journal.empty()) << "a Save leaves its pages in the write-ahead log until Close";
    PlayerPrefs::Close();
    std::filesystem::remove(folder.prefsFile());
    // Puts the log back with no database beside it. Count missing after Open proves that the log
    // was not applied to the new file.
    WriteBytes(folder.prefsFile().string() + "-wal", journal);

    Open();
    EXPECT_TRUE(PlayerPrefs::RecoveredFromBrokenFile());
    EXPECT_FALSE(PlayerPrefs::HasKey("Count"));
    EXPECT_TRUE(ReadBytes(PlayerPrefs::BrokenFileMovedTo().string() + "-wal") == journal);
}

TEST_F(PlayerPrefsTest, AFileInUseByAnotherCopyOfTheGameIsLeftAlone) {
    Open();
    PlayerPrefs::SetInt("Count", 5);
    // Closed before fork, because an SQLite connection must not be carried into a child process.
    PlayerPrefs::Close();

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char ok = PlayerPrefs::Open(folder.path()) ? 1 : 0;
        // One byte tells the parent that the attempt to open is over, and its value tells whether
        // it worked; the blocking read in the parent makes the order certain.
        write(ready[1], &ok, 1);
        // Keeps the child alive, and the store with it, until the parent kills it. _exit would
        // skip the destructors and exit handlers copied from the parent.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);

    EXPECT_FALSE(PlayerPrefs::Open(folder.path()));
    EXPECT_FALSE(PlayerPrefs::RecoveredFromBrokenFile());
    EXPECT_TRUE(PlayerPrefs::StoreInUse()) << "told apart from a folder that cannot be written";
    EXPECT_TRUE(log.Contains("memory only"));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that its file locks are released before the store
    // is opened again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 5);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos)
            << "a file that was only busy must not be moved aside";
}

TEST_F(PlayerPrefsTest, SaveFailsInAReadOnlyFolderAndTheValuesStayInMemory) {
    Open();
    PlayerPrefs::SetInt("Points", 1);
    PlayerPrefs::Close();
    {
        // Holds for this block only; the folder must be writable again for the Open that follows.
        ReadOnlyFolder readOnly(folder.path());
        // Permission bits do not bind a privileged user such as root, so the test stops here
        // rather than report on a folder that is still writable.
        ASSERT_TRUE(readOnly.Effective()) << "the test cannot make the folder read-only";
        // False means there is no store to write to, not that nothing was read: the saved value is
        // still available.
        EXPECT_FALSE(PlayerPrefs::Open(folder.path()));
        EXPECT_EQ(PlayerPrefs::GetInt("Points"), 1) << "the saved values are still read";
        PlayerPrefs::SetInt("Points", 2);
        PlayerPrefs::SetString("Nickname", "new");
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("memory only"));
        EXPECT_EQ(PlayerPrefs::GetInt("Points"), 2);
        EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "new");
        // Closed while the folder is still read-only, so the values changed in memory have no way
        // to the file and the later Open finds 1, not 2.
        PlayerPrefs::Close();
    }
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 1);
    EXPECT_FALSE(PlayerPrefs::RecoveredFromBrokenFile());
}

TEST_F(PlayerPrefsTest, AFolderThatAllowsNoStoreRunsOnMemoryAlone) {
    ReadOnlyFolder readOnly(folder.path());
    ASSERT_TRUE(readOnly.Effective()) << "the test cannot make the folder read-only";
    EXPECT_FALSE(PlayerPrefs::Open(folder.path()));
    // Here no file existed beforehand, so there is nothing to read either, and the values live in
    // memory until the process ends.
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(log.Contains("memory only"));
    PlayerPrefs::SetInt("Count", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 3);
}

TEST_F(PlayerPrefsTest, ABrokenFileThatCannotBeMovedIsLeftUntouched) {
    WriteBytes(folder.prefsFile(), "not a database");
    {
        ReadOnlyFolder readOnly(folder.path());
        ASSERT_TRUE(readOnly.Effective()) << "the test cannot make the folder read-only";
        EXPECT_FALSE(PlayerPrefs::Open(folder.path()));
        // Nothing was moved, so this does not count as a recovery even though the file was
        // recognised as broken.
        EXPECT_FALSE(PlayerPrefs::RecoveredFromBrokenFile());
        // Setting a value and trying to save it must not overwrite the unreadable file, whose
        // bytes are compared below.
        PlayerPrefs::SetInt("Count", 3);
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_EQ(ReadBytes(folder.prefsFile()), "not a database");
    EXPECT_TRUE(log.Contains("left as it is"));
}

TEST_F(PlayerPrefsTest, ASaveThatDoesNotFitKeepsItsChangesForTheNextSave) {
    Open();
    PlayerPrefs::SetString("Storage", "small");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string big = Noise(2 * 1024 * 1024, 9);
    PlayerPrefs::SetString("Storage", big);
    PlayerPrefs::SetInt("Points", 10);
    {
        // The 2 MB value cannot fit under a limit of 256 KB, so the write fails midway; leaving
        // the block lifts the limit.
        FileSizeLimit full(256 * 1024);
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_TRUE(log.Contains("Save failed"));
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == big);

    // Nothing is set again before this call, so it succeeds in full only if the failed save kept
    // both keys marked as changed.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == big);
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 10);
}

TEST_F(PlayerPrefsTest, AFailedSaveLeavesTheFileAtThePreviousSave) {
    Open();
    PlayerPrefs::SetString("Storage", "small");
    PlayerPrefs::SetInt("Points", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // This small change would fit by itself. It must still be absent from the file later, because
    // both changes belong to one save.
    PlayerPrefs::SetInt("Points", 2);
    PlayerPrefs::SetString("Storage", Noise(2 * 1024 * 1024, 9));
    {
        FileSizeLimit full(256 * 1024);
        ASSERT_FALSE(PlayerPrefs::Save());
    }
    // Opening without Close drops the pending values, so the reads below show the file and not
    // memory.
    Open();
    EXPECT_EQ(PlayerPrefs::GetString("Storage"), "small");
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 1);
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyTheKeysThatChanged) {
    Open();
    PlayerPrefs::SetString("Storage", Noise(1024 * 1024, 2));
    PlayerPrefs::SetInt("Points", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::filesystem::path journal = folder.prefsFile().string() + "-wal";
    // Each save appends its pages to the write-ahead log, so the growth of that file measures how
    // much a save wrote.
    const auto afterFirst = std::filesystem::file_size(journal);

    PlayerPrefs::SetInt("Points", 1);
    PlayerPrefs::SetString("Storage", PlayerPrefs::GetString("Storage"));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(std::filesystem::file_size(journal), afterFirst) << "setting the same values writes nothing";

    PlayerPrefs::SetInt("Points", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The limit of 64 KB leaves room for a few pages but not for the 1 MB value. The sizes are
    // unsigned, so a log that had shrunk would wrap to a huge number and fail as well.
    EXPECT_LT(std::filesystem::file_size(journal) - afterFirst, 64u * 1024)
        << "the large value was written again";
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 2);
}

} // namespace

// The game's own tables beside the values: their rows reach the disk with the Save that follows them, in
// its transaction, and never without it.
class PlayerPrefsTablesTest : public PlayerPrefsTest {
  protected:
    // Declares the table before any test calls Open. IF NOT EXISTS lets the statement meet a file
    // that already has the table, as happens after a reopen.
    void SetUp() override {
        PlayerPrefs::DeclareTables(
            "CREATE TABLE IF NOT EXISTS notes(id INTEGER PRIMARY KEY, text TEXT NOT NULL)");
    }
    // Returns the rows in the order they were inserted, since SQLite gives each new row a higher
    // id here. It sees only rows already written, not queued ones.
    static std::vector<std::string> Notes() {
        std::vector<std::string> out;
        EXPECT_TRUE(
            PlayerPrefs::Query({"SELECT text FROM notes ORDER BY id", {}}, [&](const engine::SqlRow& r) {
                out.push_back(engine::SqlText(r[0]));
                return true;
            }));
        return out;
    }
    // Only queues the row; the text travels as a bound parameter and reaches the table with the
    // next Save.
    static void Note(const std::string& text) {
        PlayerPrefs::QueueWrite({"INSERT INTO notes(text) VALUES(?1)", {text}});
    }
};

TEST_F(PlayerPrefsTablesTest, RowsReachTheDiskWithTheNextSaveAndAreLostWithItByACrash) {
    Open();
    Note("first");
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_EQ(PlayerPrefs::QueuedWrites(), 1u);
    EXPECT_TRUE(Notes().empty()) << "a row is not written before its save";
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::QueuedWrites(), 0u);

    // A row alone is a change: the save writes it.
    Note("alone");
    ASSERT_TRUE(PlayerPrefs::Save());

    Note("unsaved");
    PlayerPrefs::SetInt("coins", 2);
    Open(); // the game died before its save
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"first", "alone"}));
    // Open discards the queue together with the unsaved values, so the lost row cannot slip into a
    // later save.
    EXPECT_EQ(PlayerPrefs::QueuedWrites(), 0u);
}

TEST_F(PlayerPrefsTablesTest, ValuesAreBoundNeverSpliced) {
    Open();
    // The empty string matters as well: bound as NULL instead of empty text it would break NOT
    // NULL and the row would be refused.
    const std::vector<std::string> texts = {"'); DROP TABLE notes; --", "Игрок ☂", std::string("a\0b", 3),
                                            ""};
    for (const std::string& t : texts)
        Note(t);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(Notes(), texts);
}

TEST_F(PlayerPrefsTablesTest, ARowTheFileRefusesNeverHoldsBackTheValues) {
    Open();
    // Names a table that does not exist, so this statement fails. The valid row after it is
    // refused too, which makes the 2 in the log, while the value is still saved and Save returns
    // true.
    PlayerPrefs::QueueWrite({"INSERT INTO missing_table(x) VALUES(?1)", {1LL}});
    Note("kept out too: the rows of one save go in together or not at all");
    PlayerPrefs::SetInt("coins", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("refused 2 rows"));
    // Refused rows are dropped rather than kept, so they are not tried again with each later save.
    EXPECT_EQ(PlayerPrefs::QueuedWrites(), 0u);
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(PlayerPrefsTablesTest, QueriesOnlyRead) {
    Open();
    Note("one");
    ASSERT_TRUE(PlayerPrefs::Save());
    bool called = false;
    // The callback records whether it ran; a statement that writes has to be turned down before it
    // yields a row or removes one.
    EXPECT_FALSE(
        PlayerPrefs::Query({"DELETE FROM notes", {}}, [&](const engine::SqlRow&) { return called = true; }));
    EXPECT_FALSE(
        PlayerPrefs::Query({"SELECT nothing FROM nowhere", {}}, [&](const engine::SqlRow&) { return true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(Notes(), std::vector<std::string>{"one"});
}

TEST_F(PlayerPrefsTablesTest, WithNoFileRowsAreNotKept) {
    // SetUp opens nothing, so there is no file at this point. Values set in this state are held in
    // memory, but a row is dropped at once.
    PlayerPrefs::Close();
    Note("nowhere to go");
    EXPECT_EQ(PlayerPrefs::QueuedWrites(), 0u);
    EXPECT_FALSE(
        PlayerPrefs::Query({"SELECT text FROM notes", {}}, [](const engine::SqlRow&) { return true; }));
    // A store opened later must not receive the row that was dropped earlier.
    Open();
    EXPECT_TRUE(Notes().empty());
}
