// Large texts (a long-played inventory runs to megabytes) are stored in parts, so a Save rewrites only what
// changed; these pin that every edit still comes back exactly and that no part is lost or left behind.
#include "engine/prefs/PlayerPrefs.h"

#include "support/KillWhileSaving.h"
#include "support/PrefsTestFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>

using engine::PlayerPrefs;
using prefs_test::LogCapture;
using prefs_test::TempFolder;

namespace {

// An inventory-like document: the same shape over and over with different numbers, as the real one is.
std::string Entries(int from, int count) {
    // An entry takes 42 bytes with one-digit numbers and grows with their digits. The last comma
    // stays, since the tests compare bytes and parse nothing.
    std::string text;
    for (int i = from; i < from + count; ++i)
        text += "{\"itemType\":" + std::to_string(i % 7) + ",\"itemId\":\"" + std::to_string(1 + i % 260) +
                "\",\"storageId\":" + std::to_string(i) + "},";
    return text;
}

// The opening up to the colon is nine characters, so the coins start at offset 9. The edits below
// that replace the balance count on this.
std::string Document(const std::string& coins, int entries) {
    return "{\"coins\":" + coins + ",\"storageItems\":[" + Entries(0, entries) + "]}";
}

// Gives -1 when no row arrives. The first column must be an integer, because std::get throws on
// another type, so queries that may meet an empty table wrap their sum or max in coalesce.
long long QueryNumber(const char* sql) {
    long long out = -1;
    EXPECT_TRUE(PlayerPrefs::Query({sql, {}}, [&](const engine::SqlRow& row) {
        out = std::get<long long>(row[0]);
        return false;
    }));
    return out;
}

// Runs SQL on the closed store file, as a damaged disk or another build would leave it.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Reads one number over its own connection, without the store, so it also works on a copy the
// store never opens. Gives -1 when the file, the statement or the row fails; finalizing a null
// statement does nothing.
long long FileNumber(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    long long out = -1;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class LargeTextTest : public ::testing::Test {
  protected:
    // The store is static and shared by the tests, so each one leaves it closed and empty. The
    // fixture's members outlive this call, so the folder object still exists while the store
    // closes.
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }
    void Open() { ASSERT_TRUE(PlayerPrefs::Open(folder.path())); }
    // Makes the reads that follow depend on what reached the file, not on values still held in
    // memory.
    void Reopen() {
        PlayerPrefs::Close();
        Open();
    }
    // Every byte kept in parts belongs to exactly one stored large text: none is missing or left behind.
    static void ExpectPartsMatch(std::size_t largeBytes) {
        // The sum runs over the parts of all keys together, so a caller adds up every large text
        // it expects. Without coalesce an empty table would give NULL instead of 0.
        EXPECT_EQ(QueryNumber("SELECT coalesce(sum(length(bytes)), 0) FROM parts"),
                  static_cast<long long>(largeBytes));
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(LargeTextTest, EveryEditComesBackExactlyAndLeavesNoPartBehind) {
    struct Edit {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    const std::string block = Entries(0, 400); // repeated below, so equal parts appear more than once
    // The edits run in this order on one text, each starting from what the one before left, so
    // their offsets depend on it. Moving or removing one can break a later one.
    const Edit edits[] = {
        {"the balance at the start", [](std::string& t) { t.replace(9, 4, "2004.5"); }},
        {"one entry taken from the middle", [](std::string& t) { t.erase(t.size() / 2, 46); }},
        {"the balance and an entry in one save",
         [](std::string& t) {
             t.erase(t.size() / 3, 46);
             // The first edit left "2004.5" here, six characters. Putting "17" in its place moves
             // everything behind it four bytes forward, in the same save as the cut further on.
             t.replace(9, 6, "17");
         }},
        {"entries added at the end", [](std::string& t) { t.insert(t.size() - 2, Entries(9000, 30)); }},
        {"a run inserted in the middle", [](std::string& t) { t.insert(t.size() / 4, Entries(5000, 300)); }},
        {"a quarter cut out", [](std::string& t) { t.erase(t.size() / 8, t.size() / 4); }},
        {"the same block many times", [&](std::string& t) { t = "[" + block + block + block + block + "]"; }},
        {"one copy of the block changed", [&](std::string& t) { t[1 + block.size() + 100] = '#'; }},
        {"small enough to stay whole", [](std::string& t) { t.resize(1000); }},
        {"large again", [](std::string& t) { t = Document("9", 4000); }},
        {"every byte different",
         [](std::string& t) {
             // XOR with a value other than zero changes every byte, so no stored part can match
             // the new text. The text holds no 'Z' (0x5a), so no zero byte appears.
             for (char& c : t)
                 c = static_cast<char>(c ^ 0x5a);
         }},
    };
    Open();
    std::string text = Document("2000", 6000);
    PlayerPrefs::SetString("Storage", text);
    PlayerPrefs::SetString("Storage.backup", text);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Two keys with the same text count twice: equal parts are not shared between keys.
    ExpectPartsMatch(2 * text.size());
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply(text);
        PlayerPrefs::SetString("Storage", text);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        ASSERT_TRUE(PlayerPrefs::GetString("Storage") == text);
        // A text under 64 KiB is stored whole and adds nothing to the parts. After the cut to 1000
        // bytes only the untouched backup is counted, so a part left over from the longer text
        // would show here.
        ExpectPartsMatch((text.size() >= 64 * 1024 ? text.size() : 0) +
                         PlayerPrefs::GetString("Storage.backup").size());
    }
    PlayerPrefs::DeleteKey("Storage.backup");
    // The parts have to follow the row to its new key, while those of the deleted backup go in the
    // same save.
    PlayerPrefs::RenameKey("Storage", "Storage.old");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Storage"));
    EXPECT_TRUE(PlayerPrefs::GetString("Storage.old") == text);
    ExpectPartsMatch(text.size());
    // The same key and bytes come back before any save has recorded the deletion. The text must
    // still end up complete, with its parts stored once.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("Storage", text);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == text);
    ExpectPartsMatch(text.size());
}

TEST_F(LargeTextTest, ASaleWritesOnlyThePartsAroundItsChanges) {
    Open();
    std::string text = Document("2000", 20000); // about 900 KiB
    PlayerPrefs::SetString("Storage", text);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::filesystem::path journal = folder.prefsFile().string() + "-wal";
    // Measured while the store is open, because SQLite normally folds the write-ahead log into the
    // database and removes it when the last connection closes.
    const auto before = std::filesystem::file_size(journal);

    text.replace(9, 4, "2150");
    // The new balance is as long as the old one, but this cut moves the whole second half by 46
    // bytes. Parts cut at fixed offsets would all differ from here on, and the limit below would
    // be passed.
    text.erase(text.size() / 2, 46);
    PlayerPrefs::SetString("Storage", text);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_LT(std::filesystem::file_size(journal) - before, 160u * 1024)
        << "the whole text was written again";
    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == text);
}

// Save number n of a document that changes one entry per save, at a place that walks through the whole text.
std::string EditedDocument(int n) {
    // The slots sit at entries 0, 120, 240 and so on up to 5880, which spreads the 50 changing
    // places over all 6000 entries.
    constexpr int kEntries = 6000, kSlots = 50, kSpread = 120;
    std::string text = "{\"coins\":" + std::to_string(n) + ",\"storageItems\":[";
    for (int i = 0; i < kEntries; ++i) {
        int value = i;
        if (i % kSpread == 0 && i / kSpread < kSlots) {
            int slot = i / kSpread;
            // Slot s is written by saves s, s + 50, s + 100 and so on. For n = 60, slot 7 gives 60
            // - 53 % 50 = 57 and slot 20 gives 60 - 40 = 20; a slot not reached yet holds -1. The
            // text depends on n alone, so the test can rebuild the one it expects.
            value = n >= slot ? n - (n - slot) % kSlots : -1; // the last save that wrote this slot
        }
        text += "{\"itemType\":1,\"itemId\":\"" + std::to_string(value) +
                "\",\"storageId\":" + std::to_string(i) + "},";
    }
    return text + "]}";
}

TEST_F(LargeTextTest, AKilledProcessLeavesTheLastCompletedSaveOfAnEditedText) {
    const int confirmed = KillWhileSaving(folder.path(), 60, [](int n) {
        PlayerPrefs::SetString("Storage", EditedDocument(n));
        // Saved together with the text, so after the kill it tells which text must be in the file.
        PlayerPrefs::SetInt("generation", n);
        return PlayerPrefs::Save();
    });
    ASSERT_GE(confirmed, 60) << "the writing process stopped early";

    Open();
    const int generation = PlayerPrefs::GetInt("generation", -1);
    // May be higher than the confirmed number, as a save can complete just before the kill without
    // being confirmed.
    EXPECT_GE(generation, confirmed);
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == EditedDocument(generation))
        << "the text is exactly the one saved with its generation";
    EXPECT_TRUE(PlayerPrefs::KeptAside().empty());
    // A save cut off halfway must not leave parts that no text uses.
    ExpectPartsMatch(PlayerPrefs::GetString("Storage").size());
}

TEST_F(LargeTextTest, AFileOfTheOlderLayoutIsReadMovedOnAndKeptAsItWas) {
    const std::string big = Document("2000", 3000);
    // Version 1 keeps the whole text in the row and has no parts table. The document contains no
    // single quote, so it can stand in the SQL literal as it is.
    RunSql(folder.prefsFile(),
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
           "PRAGMA application_id=" +
               std::to_string(0x49565046) +
               "; PRAGMA user_version=1;"
               "INSERT INTO prefs VALUES('Points', 0, 40);"
               "INSERT INTO prefs VALUES('Storage', 2, '" +
               big + "');");
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 40);
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == big);
    const std::filesystem::path copy = folder.prefsFile().string() + ".layout-1";
    EXPECT_TRUE(log.Contains("kept as " + copy.string()));
    // One more byte gives the save a real change to write after the move to the new layout.
    PlayerPrefs::SetString("Storage", big + " ");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == big + " ");
    EXPECT_FALSE(log.Contains("cannot"));
    PlayerPrefs::Close();

    EXPECT_EQ(FileNumber(copy, "PRAGMA user_version"), 1);
    // The text is plain ASCII, so SQLite's length in characters equals the size in bytes.
    EXPECT_EQ(FileNumber(copy, "SELECT length(value) FROM prefs WHERE key = 'Storage'"),
              static_cast<long long>(big.size()));
    EXPECT_EQ(FileNumber(folder.prefsFile(), "PRAGMA user_version"), 2);
}

TEST_F(LargeTextTest, ATextWithAMissingPartIsKeptAsideNotReadAsAShorterOne) {
    Open();
    const std::string text = Document("2000", 3000);
    PlayerPrefs::SetString("Storage", text);
    PlayerPrefs::SetInt("Points", 3);
    // No Save comes before this, so Close itself has to write both values; otherwise the DELETE
    // would find no part to remove.
    PlayerPrefs::Close();
    RunSql(folder.prefsFile(), "DELETE FROM parts WHERE id = (SELECT max(id) FROM parts)");

    Open();
    EXPECT_FALSE(PlayerPrefs::HasKey("Storage"));
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 3);
    const std::string kept = PlayerPrefs::KeptAsideAs("Storage");
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(log.Contains("a part of its text is missing"));
    EXPECT_FALSE(PlayerPrefs::HasKey(kept)) << "what cannot be read is not offered as a value";
    PlayerPrefs::Close();
    // Kind 3 marks a row that holds a list of parts, where kind 2 in the older layout holds the
    // text itself.
    EXPECT_EQ(FileNumber(folder.prefsFile(), ("SELECT kind FROM prefs WHERE key = '" + kept + "'").c_str()),
              3)
        << "the row is kept with its list of parts";
}

// A text handed over in parts is stored in exactly those parts: a Save writes the parts it was not given last
// time and drops the ones that went, and every reader (a value, the list of entries, the next run) sees the
// parts joined.
TEST_F(LargeTextTest, ATextGivenInPartsWritesOnlyItsNewParts) {
    auto part = [](int from, int count) { return std::make_shared<const std::string>(Entries(from, count)); };
    auto joined = [](const engine::TextParts& parts) {
        std::string text;
        for (const auto& p : parts)
            text += *p;
        return text;
    };
    // Counts the bytes of parts with an id above last, then moves last to the present maximum, so
    // each call covers one save. Starting from 0 counts the whole table.
    auto newBytes = [](long long& last) {
        const long long bytes = QueryNumber(
            ("SELECT coalesce(sum(length(bytes)), 0) FROM parts WHERE id > " + std::to_string(last)).c_str());
        // A new part takes an id above every one in the table.
        last = QueryNumber("SELECT coalesce(max(id), 0) FROM parts");
        return bytes;
    };
    struct Step {
        const char* name;
        std::function<void(engine::TextParts&)> apply;
        bool newPartsOnly; // the bytes written are those of the parts not given before
    };
    const Step steps[] = {
        {"the same parts again", [](engine::TextParts&) {}, true},
        {"one part replaced", [&](engine::TextParts& p) { p[3] = part(90000, 200); }, true},
        {"a part removed", [](engine::TextParts& p) { p.erase(p.begin() + 5); }, true},
        {"a part added at the end", [&](engine::TextParts& p) { p.push_back(part(95000, 50)); }, true},
        {"an empty part among them",
         [](engine::TextParts& p) { p.insert(p.begin() + 1, std::make_shared<const std::string>()); }, true},
        {"short enough to be kept whole",
         [&](engine::TextParts& p) {
             // Twenty short entries make 861 bytes, far below 64 KiB, so this save has to empty
             // the parts table.
             p = {part(0, 10), part(10, 10)};
         },
         true},
        {"long again",
         [&](engine::TextParts& p) {
             // The table is empty after the step before, so all twelve parts count as new even
             // though their bytes match those of the first save.
             p.clear();
             for (int i = 0; i < 12; ++i)
                 p.push_back(part(i * 300, 300));
         },
         true},
    };
    Open();
    engine::TextParts parts;
    for (int i = 0; i < 12; ++i)
        parts.push_back(part(i * 300, 300));
    PlayerPrefs::SetStringParts("Storage", parts);
    ASSERT_TRUE(PlayerPrefs::Save());
    long long last = 0;
    EXPECT_EQ(newBytes(last), static_cast<long long>(joined(parts).size()));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Copies the pointers, not the texts, so a part left alone by the step is the same object
        // in both lists.
        engine::TextParts before = parts;
        step.apply(parts);
        PlayerPrefs::SetStringParts("Storage", parts);
        ASSERT_TRUE(PlayerPrefs::Save());
        const std::string text = joined(parts);
        long long fresh = 0;
        // Compares pointers: a part counts as given before only if it is the same object. An empty
        // part is new too but adds 0 bytes.
        for (const auto& p : parts)
            if (std::find(before.begin(), before.end(), p) == before.end())
                fresh += static_cast<long long>(p->size());
        if (text.size() < 64 * 1024) fresh = 0;
        EXPECT_EQ(newBytes(last), fresh);
        EXPECT_TRUE(PlayerPrefs::GetString("Storage") == text);
        ExpectPartsMatch(text.size() >= 64 * 1024 ? text.size() : 0);
    }
    const std::string text = joined(parts);
    const auto entries = PlayerPrefs::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(std::get<std::string>(entries[0].value) == text);

    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("Storage") == text);
    // The parts read back are matched by their bytes: the first Save of a run writes only what changed.
    parts[7] = part(70000, 10);
    // After the reopen the store has seen none of these pointers, yet only part 7 may be written.
    PlayerPrefs::SetStringParts("Storage", parts);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(newBytes(last), static_cast<long long>(parts[7]->size()));
    // The store may not split the given parts further.
    EXPECT_LE(QueryNumber("SELECT count(*) FROM parts"), static_cast<long long>(parts.size()));
    ExpectPartsMatch(joined(parts).size());

    ASSERT_TRUE(PlayerPrefs::RenameKey("Storage", "Storage.kept"));
    EXPECT_TRUE(PlayerPrefs::GetString("Storage.kept") == joined(parts));
    // A short plain text replaces one stored in parts, under a key that has just been renamed; the
    // save must drop every part.
    PlayerPrefs::SetString("Storage.kept", "short");
    ASSERT_TRUE(PlayerPrefs::Save());
    ExpectPartsMatch(0);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("Storage.kept"), "short");
    EXPECT_FALSE(PlayerPrefs::HasKey("Storage"));
}

} // namespace
