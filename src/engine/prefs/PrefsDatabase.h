#pragma once
#include "engine/prefs/SqlValue.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A stored preference: the kind is part of the value, so an integer key never reads as a string.
using PrefValue = std::variant<int, float, std::string>;
// Hashed, as a long-played save holds a key for every inventory entry it has shown.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// The SQLite file behind PlayerPrefs: one table of (key, kind, value), written in one transaction per Save.
// A large text is kept as a list of parts in a table of its own, so a Save that changes a few bytes of it
// rewrites only the parts around them, however large the text has grown.
class PrefsDatabase {
  public:
    enum class Status {
        Ok,
        Broken,      // the file is not a readable preference database; it must be moved aside
        Unavailable, // the file may be fine but cannot be written here (permissions, a read-only disk)
        InUse        // another process holds the file
    };
    // A stored row this version cannot read (an unknown kind, or a value that does not fit its kind).
    struct UnreadableRow {
        std::string key;
        std::string what;
    };
    struct OpenResult {
        Status status = Status::Ok;
        std::string reason;
        std::vector<UnreadableRow> unreadable; // rows left out of the values, untouched on disk
    };
    // One key to write: a value to store, or null to delete the key. A text given as parts (value then
    // holds any string) is stored as their concatenation, long ones in those very parts.
    struct Change {
        const std::string* key;
        const PrefValue* value;
        const TextParts* parts = nullptr;
    };

    PrefsDatabase() = default;
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    // Opens or creates the file and reads every stored value into `values` (left untouched on failure).
    OpenResult Open(const std::filesystem::path& file, PrefMap& values);
    // Reads every value of a file that cannot be opened for writing, without locking or changing it; the
    // connection is closed again afterwards.
    OpenResult ReadOnly(const std::filesystem::path& file, PrefMap& values);
    // Applies the changes in one transaction (after removing every row when clearFirst), then runs the
    // statements of the game's own tables in the same transaction; all or nothing.
    bool Write(bool clearFirst, const std::vector<Change>& changes,
               const std::vector<SqlStatement>& statements, std::string& error);
    // Runs statements that make the game's own tables (each creating only what is missing).
    bool Execute(const std::string& sql, std::string& error);
    // Runs one statement that only reads, handing each row to onRow until it returns false.
    bool Query(const SqlStatement& query, const std::function<bool(const SqlRow&)>& onRow,
               std::string& error);
    // Renames stored rows (from, to) in one transaction, keeping their kind and bytes; all or nothing.
    bool RenameKeys(const std::vector<std::pair<std::string, std::string>>& renames, std::string& error);
    // Closes without writing anything (SQLite folds the write-ahead log into the file as it closes, so a
    // clean close leaves one file that holds every Save).
    void Close();
    // Takes a copy of this file as its last Write left it into `into` (in memory, in one step: SQLite's
    // online backup) and reads the copy's values. The copy is read on whatever thread calls it; this file
    // is locked only while the pages are copied, and never in the middle of a Write.
    OpenResult CopyInto(PrefsDatabase& into, PrefMap& values);
    // How many Saves the file has taken over its life, kept in the file itself: a file found behind its
    // own newest backup has lost Saves.
    long long Generation() const { return generation_; }
    // The next Write counts on from at least `floor` (a store rebuilt from a backup goes on from its count).
    void RaiseGeneration(long long floor);
    bool IsOpen() const { return db_ != nullptr; }
    // The file this was opened on (or copied from).
    const std::filesystem::path& File() const { return file_; }

  private:
    OpenResult Fail(Status status, const std::string& what);
    OpenResult FailWithSqlite(const std::string& what, int code);
    OpenResult CheckOrCreateSchema(bool mayCreate);
    OpenResult PrepareStatements();
    OpenResult ReadAll(PrefMap& values, std::vector<UnreadableRow>& unreadable);
    void ReadGeneration();
    bool Step(sqlite3_stmt* statement, std::string& error);
    bool Exec(const char* sql, std::string& error);
    sqlite3_stmt* Cached(const std::string& sql, std::string& error);
    bool Bind(sqlite3_stmt* statement, const SqlRow& args, std::string& error);
    OpenResult MoveToCurrentLayout(long long version);
    bool ReadParts(std::string_view list, std::string& text,
                   std::vector<std::pair<long long, std::size_t>>& parts);
    bool WriteParted(const std::string& key, const std::string& text, std::string& list, std::string& error);
    bool WriteGivenParts(const std::string& key, const TextParts& given, std::string& list,
                         std::string& error);
    bool InsertPart(std::string_view part, long long& id, std::string& error);
    bool DropParts(const std::string& key, std::string& error);

    // A large text as it was last written, with its parts (id, length) in order: its bytes in `text`, or,
    // when it was written from parts given, in those parts (`given`, one for each of `parts`).
    struct Parted {
        std::string text;
        std::vector<std::pair<long long, std::size_t>> parts;
        TextParts given;
    };
    bool FinishParted(const std::string& key, const Parted& old, const std::vector<bool>& kept,
                      Parted written, std::string& list, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* rename_ = nullptr;
    sqlite3_stmt* selectPart_ = nullptr;
    sqlite3_stmt* insertPart_ = nullptr;
    sqlite3_stmt* deletePart_ = nullptr;
    sqlite3_stmt* deleteAllParts_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cached_; // the game's statements, prepared once
    // The large texts on disk, by key; what a Save is about to make of them waits in writing_ until it
    // commits.
    std::unordered_map<std::string, Parted> parted_;
    std::vector<std::pair<std::string, std::optional<Parted>>> writing_;
    bool wiping_ = false; // the Save being written starts by removing every row
    std::filesystem::path file_;
    sqlite3_stmt* setGeneration_ = nullptr;
    long long generation_ = 0;
    // Held by every use of the connection, so a copy taken from another thread sees whole Saves only.
    std::recursive_mutex mutex_;
};

} // namespace engine
