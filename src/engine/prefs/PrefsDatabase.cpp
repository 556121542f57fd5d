/*
 * Reads and writes a key-value table in one SQLite file, with an in-memory record of how long
 * texts are split into rows of a second table. Opening checks the file, creates or moves its
 * layout, prepares the statements and then loads the values; that order matters because each step
 * relies on what the one before it left. A write runs inside one transaction: the part writers
 * queue their new bookkeeping, and it replaces the old only after the commit, so memory keeps
 * describing what is on disk. The public methods that use the database hold one mutex throughout,
 * and failures while opening close the handle and return a status with a reason.
 */
#include "engine/prefs/PrefsDatabase.h"

#include "engine/core/Debug.h"
#include "engine/prefs/ContentParts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace engine {
namespace {

// Marks the file as ours ("IVPF"), so a foreign database in its place is recognised and kept aside.
constexpr int kApplicationId = 0x49565046;
// Stored in the file's user_version. Layout 2 is layout 1 plus the parts table;
// CheckOrCreateSchema accepts these two and reports any other number as broken, so a new layout
// needs its own step there.
constexpr int kLayoutVersion = 2;

// These numbers are stored in the kind column of each row, so changing one would make existing
// files read wrongly. A kFloat row holds the float's bits as an integer, and a kParts row holds a
// list of part ids instead of the text.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2, kParts = 3 };

// Texts from this size on are kept in parts, cut by their content (about 10 KiB on average), so a Save that
// changes a few bytes rewrites only the parts around them.
constexpr std::size_t kPartedFrom = 64 * 1024;
// Changing these limits leaves existing files readable, because a row lists its parts by id. The
// next Save of a long text would then cut it elsewhere, match few old parts and rewrite most of
// it.
constexpr std::size_t kPartMin = 2 * 1024;
constexpr std::size_t kPartMax = 64 * 1024;
constexpr int kPartMaskBits = 13;

// An INTEGER PRIMARY KEY is SQLite's rowid itself, which lets InsertPart learn the new id from
// sqlite3_last_insert_rowid. There is no IF NOT EXISTS, since this runs only where the layout has
// no such table yet.
constexpr const char* kCreateParts = "CREATE TABLE parts(id INTEGER PRIMARY KEY, bytes BLOB NOT NULL);";
// Facts about the file itself, such as how many Saves it has taken; older builds leave the table alone.
constexpr const char* kCreateMeta =
    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY NOT NULL, value NOT NULL);";

using PartList = std::vector<std::pair<long long, std::size_t>>;

// Returns the end offset of each part, so a part runs from the previous end (0 for the first) up
// to its own.
std::vector<std::size_t> PartEnds(std::string_view text) {
    return ContentPartEnds(text, kPartMin, kPartMax, kPartMaskBits);
}

// A cheap key for finding an old part with the same bytes; a match is then checked byte for byte.
std::uint64_t PartKey(std::string_view part) {
    // Mixes the length with the first and last eight bytes. A part shorter than eight leaves the
    // remaining bytes zero, so three bytes fill both numbers alike. Two parts of equal length that
    // differ only in the middle share a key, which is why the callers compare the bytes as well.
    std::uint64_t first = 0, last = 0;
    std::size_t n = std::min<std::size_t>(8, part.size());
    std::memcpy(&first, part.data(), n);
    std::memcpy(&last, part.data() + part.size() - n, n);
    return (part.size() * 0x9e3779b97f4a7c15ull) ^ (first * 0xbf58476d1ce4e5b9ull) ^
           (last * 0x94d049bb133111ebull);
}

// Adds the id as eight bytes, lowest first, whatever the machine's own byte order: 258 becomes 02
// 01 and six zero bytes. ReadParts undoes exactly this.
void AppendId(std::string& list, long long id) {
    auto bits = static_cast<std::uint64_t>(id);
    for (int i = 0; i < 8; ++i)
        list += static_cast<char>((bits >> (8 * i)) & 0xff);
}

// Content faults mean the file itself is bad; anything else (permissions, locks, I/O) may pass.
PrefsDatabase::Status Classify(int code) {
    // With extended result codes on, the primary code sits in the low byte: SQLITE_BUSY_SNAPSHOT
    // is 517, and 517 & 0xff gives 5, SQLITE_BUSY. Without the mask such codes would all end up as
    // Unavailable.
    int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return PrefsDatabase::Status::Broken;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return PrefsDatabase::Status::InUse;
    return PrefsDatabase::Status::Unavailable;
}

// One line for the log, however many the integrity check reported.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    // Counted in bytes, so a longer report comes out as 200 bytes and three dots.
    constexpr size_t kMax = 200;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// A file: URI for the path, with the characters that URIs reserve escaped.
std::string FileUri(const std::filesystem::path& file) {
    // Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two
    // escapes. A raw question mark in a folder name would otherwise end the path early and be
    // taken for the start of the options that ReadOnly appends.
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// Words for the storage class of a column, used in the reason given for an unreadable row; SQL
// NULL comes out as "nothing".
const char* TypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "bytes";
    default:
        return "nothing";
    }
}

// Builds the reason for a row that ReadAll refused. An integer under the integer or float kind can
// only have failed its range check, hence the extra words: kind 0 holding 3000000000 gives "it is
// stored under the integer kind but holds an integer out of range".
std::string Describe(long long kind, int type) {
    const char* names[] = {"integer", "float", "string", "parted string"};
    std::string k = kind >= 0 && kind <= 3 ? std::string("the ") + names[kind] + " kind"
                                           : "the unknown kind " + std::to_string(kind);
    return std::string("it is stored under ") + k + " but holds " + TypeName(type) +
           (kind >= 0 && kind <= 1 && type == SQLITE_INTEGER ? " out of range" : "");
}

} // namespace

PrefsDatabase::~PrefsDatabase() {
    Close();
}

// Replaces `values` only once everything has been read; on a failure the caller's map is untouched
// and the database is closed. Single rows that cannot be read do not fail the opening: they come
// back in `unreadable` with status Ok.
PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file, PrefMap& values) {
    // Close and Fail take this mutex again while it is held here, so it has to be one that the
    // same thread may lock more than once.
    std::lock_guard lock(mutex_);
    Close();
    std::error_code ec;
    // A folder or device in the file's place is reported as Broken before SQLite touches it. A
    // missing file passes, and SQLite creates it below.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return Fail(Status::Broken, "it is not a regular file");

    file_ = file;
    // SQLite usually hands back a handle even when opening fails; FailWithSqlite takes the message
    // from it and then closes it.
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailWithSqlite("cannot open it", rc);
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 200 milliseconds for another holder of the file to let go before SQLite reports
    // it as busy, which Classify turns into InUse.
    sqlite3_busy_timeout(db_, 200);

    // Holding the lock for the whole run keeps a second copy of the game from writing the same file, and
    // lets the write-ahead log work without a shared-memory file.
    std::string error;
    // Must come before the first read of the file: SQLite does without the shared-memory index
    // only if exclusive locking is set before its first access in write-ahead mode.
    if (!Exec("PRAGMA locking_mode=EXCLUSIVE", error)) return Fail(Status::Unavailable, error);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return FailWithSqlite("cannot read it", rc);
    // A sound file yields one row saying "ok"; otherwise the first row already describes a fault,
    // so one step is enough. The text is copied into `verdict` before the finalize, which frees
    // the column's memory.
    rc = sqlite3_step(check);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return FailWithSqlite("cannot read it", rc);
    if (verdict != "ok") return Fail(Status::Broken, "integrity check failed: " + OneLine(verdict));

    // The tables must exist before PrepareStatements, since SQLite compiles a statement against
    // the actual schema. The meta table comes before it too, or the statement that stores the Save
    // count would be left out.
    if (OpenResult r = CheckOrCreateSchema(true); r.status != Status::Ok) return r;
    if (!Exec(kCreateMeta, error)) return Fail(Status::Unavailable, error);
#ifdef __EMSCRIPTEN__
    // A browser's file system has no shared memory for a write-ahead log, and the page copies the folder to
    // IndexedDB after each Save: a rollback journal keeps every completed Save in the one file there.
    const char* journal = "PRAGMA journal_mode=DELETE";
#else
    // The write-ahead log keeps every completed Save intact through a crash, and synchronous=FULL syncs it at
    // each commit, so a Save that returned survives a power loss too (still well under a millisecond here).
    const char* journal = "PRAGMA journal_mode=WAL";
#endif
    if (!Exec(journal, error) || !Exec("PRAGMA synchronous=FULL", error))
        return Fail(Status::Unavailable, error);
    // The log is folded into the file once it holds about 4 MB of pages and cut back to that size, so the
    // file itself is never far behind the last Save.
    if (!Exec("PRAGMA wal_autocheckpoint=1000", error) || !Exec("PRAGMA journal_size_limit=4194304", error))
        return Fail(Status::Unavailable, error);
    if (OpenResult r = PrepareStatements(); r.status != Status::Ok) return r;

    // Read into a local map first, so that an error halfway through the rows leaves the caller's
    // values whole.
    PrefMap loaded;
    std::vector<UnreadableRow> unreadable;
    if (OpenResult r = ReadAll(loaded, unreadable); r.status != Status::Ok) return r;
    ReadGeneration();
    values = std::move(loaded);
    OpenResult done;
    done.unreadable = std::move(unreadable);
    return done;
}

// Loads the values and closes the file again, whatever the outcome, so a later Write on this
// object answers that no file is open. A file without tables is refused here instead of being
// filled, and one of layout 1 is read as it stands.
PrefsDatabase::OpenResult PrefsDatabase::ReadOnly(const std::filesystem::path& file, PrefMap& values) {
    std::lock_guard lock(mutex_);
    Close();
    // Immutable reading takes no lock and needs no journal files, which a read-only folder could not hold;
    // a write-ahead log left by a crash is not read, so the values are those of the last checkpoint.
    int rc = sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return FailWithSqlite("cannot open it for reading", rc);
    sqlite3_extended_result_codes(db_, 1);
    OpenResult r = CheckOrCreateSchema(false);
    if (r.status == Status::Ok) r = PrepareStatements();
    PrefMap loaded;
    std::vector<UnreadableRow> unreadable;
    if (r.status == Status::Ok) r = ReadAll(loaded, unreadable);
    if (r.status == Status::Ok) {
        ReadGeneration();
        values = std::move(loaded);
        r.unreadable = std::move(unreadable);
    }
    Close();
    return r;
}

// Fills `into` with an in-memory copy of the open database and reads the values from that copy.
// Failures go through into.Fail, which closes the copy and leaves this database open.
PrefsDatabase::OpenResult PrefsDatabase::CopyInto(PrefsDatabase& into, PrefMap& values) {
    std::lock_guard intoLock(into.mutex_);
    into.Close();
    int rc = sqlite3_open_v2(":memory:", &into.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return into.FailWithSqlite("cannot make a copy in memory", rc);
    sqlite3_extended_result_codes(into.db_, 1);
    {
        // This database is locked only while its pages are copied. Reading and decoding the values
        // happens afterwards on the copy, so a Save on another thread does not have to wait for
        // that.
        std::lock_guard lock(mutex_);
        if (!db_) return into.Fail(Status::Unavailable, "no preference file is open");
        sqlite3_backup* copy = sqlite3_backup_init(into.db_, "main", db_, "main");
        if (!copy) return into.FailWithSqlite("cannot copy the file", sqlite3_errcode(into.db_));
        // -1 copies all pages in one call. As the mutex keeps Write out meanwhile, the copy holds
        // the state of one completed commit and not a mix of two.
        rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE) return into.FailWithSqlite("cannot copy the file", rc);
        into.file_ = file_;
    }
    // No layout check is needed on the copy, because its source passed one when it was opened.
    OpenResult r = into.PrepareStatements();
    PrefMap loaded;
    std::vector<UnreadableRow> unreadable;
    if (r.status == Status::Ok) r = into.ReadAll(loaded, unreadable);
    if (r.status != Status::Ok) return r;
    into.ReadGeneration();
    values = std::move(loaded);
    r.unreadable = std::move(unreadable);
    return r;
}

// A missing meta table or row leaves the count at 0, and a negative number in the file is raised
// to 0. Finalizing is harmless when the prepare failed, as SQLite ignores a null statement.
void PrefsDatabase::ReadGeneration() {
    generation_ = 0;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM meta WHERE name = 'generation'", -1, &s, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        generation_ = std::max<long long>(0, sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
}

// Changes the count in memory alone; it reaches the file with the next successful Write, which
// stores one more. With the count at 5, a floor of 40 makes that Write store 41, while a floor of
// 3 changes nothing.
void PrefsDatabase::RaiseGeneration(long long floor) {
    generation_ = std::max(generation_, floor);
}

// Tells apart a new file, one of the current layout, an older one and a foreign one. With
// `mayCreate` false nothing is written.
PrefsDatabase::OpenResult PrefsDatabase::CheckOrCreateSchema(bool mayCreate) {
    // Reads the first column of the first row. If there is no row, `out` keeps its value and the
    // result is SQLITE_DONE, which the caller treats as a failure.
    auto queryInt = [this](const char* sql, long long& out) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                out = sqlite3_column_int64(s, 0);
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(s);
        return rc;
    };
    long long objects = 0, appId = 0, version = 0;
    int rc = queryInt("SELECT count(*) FROM sqlite_schema", objects);
    if (rc == SQLITE_OK) rc = queryInt("PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = queryInt("PRAGMA user_version", version);
    if (rc != SQLITE_OK) return FailWithSqlite("cannot read its layout", rc);

    // No tables and no foreign application id means a new file. A database that is empty but
    // carries another program's id is not filled; it drops through to the Broken answer below.
    if (objects == 0 && (appId == 0 || appId == kApplicationId)) {
        if (!mayCreate) return Fail(Status::Unavailable, "it holds no values yet");
        std::string error;
        const std::string create = "BEGIN;"
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                                   " value NOT NULL);" +
                                   std::string(kCreateParts) +
                                   "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   ";"
                                   "PRAGMA user_version=" +
                                   std::to_string(kLayoutVersion) + ";COMMIT;";
        if (!Exec(create.c_str(), error)) {
            // sqlite3_exec stops at the first statement that fails, so the BEGIN may still be in
            // force; autocommit being off shows that it is.
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return Fail(Status::Unavailable, "cannot create it: " + error);
        }
        return {};
    }
    if (appId != kApplicationId) return Fail(Status::Broken, "it is not a preference file of this game");
    // Read without writing, layout 1 is taken as it is: PrepareStatements then leaves the part
    // statements null, and its rows need none.
    if (version == 1) return mayCreate ? MoveToCurrentLayout(version) : OpenResult{};
    if (version != kLayoutVersion)
        return Fail(Status::Broken, "its layout version " + std::to_string(version) + " is unknown");
    return {};
}

// Only adds the parts table and raises the version; the rows in prefs stay as they are. A long
// text stored whole moves into parts when it is next written.
PrefsDatabase::OpenResult PrefsDatabase::MoveToCurrentLayout(long long version) {
    // The file as the older layout had it stays beside the new one, for a game that has to go back a version.
    const std::string base = file_.string() + ".layout-" + std::to_string(version);
    std::filesystem::path copy = base;
    std::error_code ec;
    // Looks for a free name: ".layout-1", then ".layout-1-2", ".layout-1-3" and so on.
    // symlink_status does not follow links, so a link whose target is gone counts as taken too.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(copy, ec)); ++n)
        copy = base + "-" + std::to_string(n);
    sqlite3_stmt* vacuum = nullptr;
    // VACUUM INTO refuses a target that already has content, hence the search for a free name.
    // Binding the name as a parameter spares it any quoting.
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        const std::string name = copy.string();
        sqlite3_bind_text64(vacuum, 1, name.data(), name.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        rc = sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE) {
        // A partial copy would look like a kept file and occupy its name at the next attempt, so
        // it goes before the failure is reported.
        std::filesystem::remove(copy, ec);
        return FailWithSqlite("cannot keep a copy of it before moving it to the current layout", rc);
    }
    std::string error;
    // Table and version change together. Were the table committed alone, the next Open would still
    // see version 1 and fail on creating a table that is already there.
    const std::string move = "BEGIN;" + std::string(kCreateParts) +
                             "PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";COMMIT;";
    if (!Exec(move.c_str(), error)) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(Status::Unavailable, "cannot move it to the current layout: " + error);
    }
    Debug::Log("PlayerPrefs: the preference file moved from layout " + std::to_string(version) + " to " +
               std::to_string(kLayoutVersion) + "; the file as it was is kept as " + copy.string());
    return {};
}

// Compiles the statements that are kept until Close. Those for parts and for the Save count stay
// null when their table is absent, and the code that uses them tests for that.
PrefsDatabase::OpenResult PrefsDatabase::PrepareStatements() {
    struct Entry {
        sqlite3_stmt** target;
        const char* sql;
    };
    const Entry entries[] = {
        {&selectAll_, "SELECT key, kind, value FROM prefs"},
        {&upsert_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                   " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&rename_, "UPDATE prefs SET key = ?2 WHERE key = ?1"},
    };
    const Entry partEntries[] = {
        {&selectPart_, "SELECT bytes FROM parts WHERE id = ?1"},
        {&insertPart_, "INSERT INTO parts(bytes) VALUES(?1)"},
        {&deletePart_, "DELETE FROM parts WHERE id = ?1"},
        {&deleteAllParts_, "DELETE FROM parts"},
    };
    // SQLITE_ERROR is what SQLite returns for a missing table or column, so it means a wrong
    // layout. Other codes, such as a lock or a read error, say nothing about the layout and are
    // classified by FailWithSqlite.
    auto prepare = [this](const Entry& e) -> OpenResult {
        int rc = sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.target, nullptr);
        if (rc == SQLITE_OK) return {};
        if ((rc & 0xff) != SQLITE_ERROR) return FailWithSqlite("cannot read it", rc);
        // A statement that does not fit the table means the table is not the one this game writes.
        return Fail(Status::Broken,
                    std::string("its table does not have the expected layout (") + sqlite3_errmsg(db_) + ")");
    };
    for (const Entry& e : entries)
        if (OpenResult r = prepare(e); r.status != Status::Ok) return r;
    // The outcome of this prepare is not checked: if it fails, setGeneration_ stays null and Write
    // saves the values without counting.
    if (sqlite3_table_column_metadata(db_, "main", "meta", nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr) == SQLITE_OK)
        sqlite3_prepare_v3(db_,
                           "INSERT INTO meta(name, value) VALUES('generation', ?1)"
                           " ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &setGeneration_, nullptr);
    // A file of the older layout, read but not written, has no parts.
    if (sqlite3_table_column_metadata(db_, "main", "parts", nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
        return {};
    for (const Entry& e : partEntries)
        if (OpenResult r = prepare(e); r.status != Status::Ok) return r;
    return {};
}

// Rebuilds a text from its list of eight-byte ids and notes each part's id and size. An empty list
// gives an empty text and succeeds; an odd length, a missing parts table or a missing id returns
// false, with `text` possibly half filled, so the caller has to discard it.
bool PrefsDatabase::ReadParts(std::string_view list, std::string& text, PartList& parts) {
    if (!selectPart_ || list.size() % 8 != 0) return false;
    text.clear();
    parts.clear();
    for (std::size_t at = 0; at < list.size(); at += 8) {
        std::uint64_t bits = 0;
        // The cast to unsigned char comes first because a plain char of 0x80 or more may be
        // negative and would set all the higher bits when widened.
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(list[at + i])) << (8 * i);
        auto id = static_cast<long long>(bits);
        sqlite3_bind_int64(selectPart_, 1, id);
        bool found = sqlite3_step(selectPart_) == SQLITE_ROW;
        if (found) {
            // SQLite returns a null pointer for an empty blob, and the bytes are valid only until
            // the reset below, so they are appended at once.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(selectPart_, 0));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(selectPart_, 0));
            text.append(bytes ? bytes : "", size);
            parts.emplace_back(id, size);
        }
        sqlite3_reset(selectPart_);
        if (!found) return false;
    }
    return true;
}

namespace {

// The bytes of each part of a text last written, wherever they are kept.
std::string_view OldPart(const std::string& text, const TextParts& given, std::size_t index, std::size_t at,
                         std::size_t size) {
    // A remembered text is held either as its given parts or as one string, with the other left
    // empty. Given parts line up with the stored ids index by index, because WriteGivenParts adds
    // to both lists together.
    if (index < given.size()) return *given[index];
    return std::string_view(text).substr(at, size);
}

} // namespace

// SQLITE_STATIC makes SQLite use the caller's bytes without copying them. That holds because Step
// runs the insert and clears the bindings before this returns.
bool PrefsDatabase::InsertPart(std::string_view part, long long& id, std::string& error) {
    sqlite3_bind_blob64(insertPart_, 1, part.data(), part.size(), SQLITE_STATIC);
    if (!Step(insertPart_, error)) return false;
    id = sqlite3_last_insert_rowid(db_);
    return true;
}

// Last step of both part writers. With old ids 4, 5 and 6 of which the middle one changed, and a
// new row 7, `kept` is true, false, true: row 5 is deleted and the list becomes 4, 7, 6.
bool PrefsDatabase::FinishParted(const std::string& key, const Parted& old, const std::vector<bool>& kept,
                                 Parted written, std::string& list, std::string& error) {
    // The old parts the new text no longer lists go; the list of the new one is what the row stores.
    for (std::size_t i = 0; i < old.parts.size(); ++i) {
        if (kept[i]) continue;
        sqlite3_bind_int64(deletePart_, 1, old.parts[i].first);
        if (!Step(deletePart_, error)) return false;
    }
    list.clear();
    list.reserve(written.parts.size() * 8);
    for (const auto& part : written.parts)
        AppendId(list, part.first);
    // Queued and not yet put into parted_: the transaction can still roll back, and then the old
    // entry must go on describing the file.
    writing_.emplace_back(key, std::move(written));
    return true;
}

// Stores a text given as one string: cuts it by content, reuses the old rows whose bytes match and
// inserts the rest. The ids come out in `list` for the key's row in prefs.
bool PrefsDatabase::WriteParted(const std::string& key, const std::string& text, std::string& list,
                                std::string& error) {
    // After a wipe the parts table has just been emptied in this transaction, so the remembered
    // ids no longer exist and must not be reused.
    auto it = wiping_ ? parted_.end() : parted_.find(key);
    static const Parted kNone;
    const Parted& old = it != parted_.end() ? it->second : kNone;
    // The old parts by their key, each with where its bytes are in the old text.
    std::unordered_multimap<std::uint64_t, std::pair<std::size_t, std::size_t>> byKey;
    byKey.reserve(old.parts.size());
    // `at` runs along as the sum of the sizes before: parts of 3000 and 9000 bytes start at 0 and
    // 3000.
    for (std::size_t i = 0, at = 0; i < old.parts.size(); at += old.parts[i].second, ++i)
        byKey.emplace(PartKey(OldPart(old.text, old.given, i, at, old.parts[i].second)), std::pair{i, at});
    std::vector<bool> kept(old.parts.size(), false);
    PartList parts;
    std::size_t start = 0;
    for (std::size_t end : PartEnds(text)) {
        std::string_view part = std::string_view(text).substr(start, end - start);
        start = end;
        long long id = -1;
        auto [from, to] = byKey.equal_range(PartKey(part));
        for (auto candidate = from; candidate != to && id < 0; ++candidate) {
            auto [index, at] = candidate->second;
            // Each old part serves once, so no part is ever listed twice and deleted while still listed.
            if (kept[index] || OldPart(old.text, old.given, index, at, old.parts[index].second) != part)
                continue;
            kept[index] = true;
            id = old.parts[index].first;
        }
        if (id < 0 && !InsertPart(part, id, error)) return false;
        parts.emplace_back(id, part.size());
    }
    // Keeps the whole text with its parts, so that the next Save can compare against it without
    // reading the file.
    return FinishParted(key, old, kept, Parted{text, std::move(parts), {}}, list, error);
}

// Stores a text in exactly the parts the caller gives. A part found by its address is reused
// without a look at its bytes, so a caller must put a changed part into a new string; a change
// made in place would not reach the file.
bool PrefsDatabase::WriteGivenParts(const std::string& key, const TextParts& given, std::string& list,
                                    std::string& error) {
    auto it = wiping_ ? parted_.end() : parted_.find(key);
    static const Parted kNone;
    const Parted& old = it != parted_.end() ? it->second : kNone;
    std::vector<bool> kept(old.parts.size(), false);
    // A part given again is the one written before; a text read from the file is matched by its bytes once,
    // so the first Save after a start rewrites only the parts that differ.
    std::unordered_map<const std::string*, std::size_t> byObject;
    std::unordered_multimap<std::uint64_t, std::pair<std::size_t, std::size_t>> byKey;
    // One of the two maps is filled, never both. Once parts were given for this key, matching goes
    // by object alone, and a new object with the same bytes gets a new row.
    if (!old.given.empty()) {
        byObject.reserve(old.given.size());
        // emplace keeps the first index when one object was listed twice. Its second use then
        // finds that row already kept and gets a row of its own, so no id stands twice in a list.
        for (std::size_t i = 0; i < old.given.size(); ++i)
            byObject.emplace(old.given[i].get(), i);
    } else {
        byKey.reserve(old.parts.size());
        for (std::size_t i = 0, at = 0; i < old.parts.size(); at += old.parts[i].second, ++i)
            byKey.emplace(PartKey(std::string_view(old.text).substr(at, old.parts[i].second)),
                          std::pair{i, at});
    }
    PartList parts;
    parts.reserve(given.size());
    TextParts keptParts;
    keptParts.reserve(given.size());
    for (const TextPart& part : given) {
        if (!part || part->empty()) continue; // an empty part adds nothing to the text
        long long id = -1;
        if (auto found = byObject.find(part.get()); found != byObject.end() && !kept[found->second]) {
            kept[found->second] = true;
            id = old.parts[found->second].first;
        } else if (!byKey.empty()) {
            auto [from, to] = byKey.equal_range(PartKey(*part));
            for (auto candidate = from; candidate != to && id < 0; ++candidate) {
                auto [index, at] = candidate->second;
                if (kept[index] ||
                    std::string_view(old.text).substr(at, old.parts[index].second) != std::string_view(*part))
                    continue;
                kept[index] = true;
                id = old.parts[index].first;
            }
        }
        if (id < 0 && !InsertPart(*part, id, error)) return false;
        // Both lists grow together, and skipped empty parts enter neither, which keeps index i in
        // one matching index i in the other.
        parts.emplace_back(id, part->size());
        keptParts.push_back(part);
    }
    // The joined text is left empty because the kept parts already hold the bytes; OldPart reads
    // from them if the text later arrives as one string.
    return FinishParted(key, old, kept, Parted{{}, std::move(parts), std::move(keptParts)}, list, error);
}

// Deletes the part rows of a key that is going away or whose new value is stored whole. A key
// without parts succeeds at once, as does any key during a wipe, whose rows are gone already. The
// nullopt tells Write to forget the key after the commit.
bool PrefsDatabase::DropParts(const std::string& key, std::string& error) {
    auto it = wiping_ ? parted_.end() : parted_.find(key);
    if (it == parted_.end()) return true;
    for (const auto& part : it->second.parts) {
        sqlite3_bind_int64(deletePart_, 1, part.first);
        if (!Step(deletePart_, error)) return false;
    }
    writing_.emplace_back(key, std::nullopt);
    return true;
}

// Puts each row either into `values` or, with a reason, into `unreadable`. Only an error from
// SQLite itself ends the reading with a failure.
PrefsDatabase::OpenResult PrefsDatabase::ReadAll(PrefMap& values, std::vector<UnreadableRow>& unreadable) {
    int rc;
    // Sized once: a long-played save holds a key for every inventory entry it has shown.
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        values.reserve(values.size() +
                       static_cast<std::size_t>(std::max<long long>(0, sqlite3_column_int64(count, 0))));
    sqlite3_finalize(count);
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
        long long kind = sqlite3_column_int64(selectAll_, 1);
        int type = sqlite3_column_type(selectAll_, 2);
        bool read = false;
        // SQLite integers have 64 bits, so the range is checked before the cast; a larger number
        // is reported and not cut down.
        if (kind == kInt && type == SQLITE_INTEGER) {
            long long v = sqlite3_column_int64(selectAll_, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values.insert_or_assign(std::move(key), static_cast<int>(v));
                read = true;
            }
        } else if (kind == kFloat && type == SQLITE_INTEGER) {
            // The float's bits are read back from an unsigned 32-bit number: 1.0f is stored as
            // 1065353216. This returns exactly the value that was set, with no rounding through
            // decimal or double; numbers below 0 or above 4294967295 cannot be such bits.
            long long v = sqlite3_column_int64(selectAll_, 2);
            if (v >= 0 && v <= static_cast<long long>(std::numeric_limits<uint32_t>::max())) {
                values.insert_or_assign(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(v)));
                read = true;
            }
        } else if (kind == kString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            // The length comes from SQLite and not from a terminator, so text with zero bytes
            // inside survives.
            const auto* text = static_cast<const char*>(sqlite3_column_blob(selectAll_, 2));
            values.insert_or_assign(
                std::move(key),
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 2))));
            read = true;
        } else if (kind == kParts && type == SQLITE_BLOB) {
            const auto* list = static_cast<const char*>(sqlite3_column_blob(selectAll_, 2));
            Parted parted;
            if (ReadParts({list ? list : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 2))},
                          parted.text, parted.parts)) {
                // The key is copied here because the next line still needs it. On the failing
                // branch it has not been moved from either, so it can be reported.
                values.insert_or_assign(key, parted.text);
                parted_.insert_or_assign(std::move(key), std::move(parted));
                read = true;
            } else {
                unreadable.push_back({key, "a part of its text is missing"});
                // Skips the general report below, which would list the same key a second time.
                continue;
            }
        }
        // The key is still intact here: the branches that move it are the ones that set `read`.
        if (!read) unreadable.push_back({key, Describe(kind, type)});
    }
    sqlite3_reset(selectAll_);
    // The loop also ends on an error, and only SQLITE_DONE means that the last row was reached.
    // Without this check a cut-off read would pass for a complete store.
    if (rc != SQLITE_DONE) return FailWithSqlite("cannot read its values", rc);
    return {};
}

// Renames all pairs or none. A `from` that has no row changes nothing and counts as success, while
// a `to` that already exists breaks the primary key and rolls the whole batch back.
bool PrefsDatabase::RenameKeys(const std::vector<std::pair<std::string, std::string>>& renames,
                               std::string& error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        error = "no preference file is open";
        return false;
    }
    if (!Exec("BEGIN", error)) return false;
    bool ok = true;
    for (const auto& [from, to] : renames) {
        if (!ok) break;
        sqlite3_bind_text64(rename_, 1, from.data(), from.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text64(rename_, 2, to.data(), to.size(), SQLITE_STATIC, SQLITE_UTF8);
        ok = Step(rename_, error);
    }
    if (ok) ok = Exec("COMMIT", error);
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (ok)
        for (const auto& [from, to] : renames) {
            // Part rows are found by id and not by key, so on disk only the prefs row changed.
            // Here the entry moves to its new key without its text being copied; a key stored
            // whole has none and is skipped.
            auto node = parted_.extract(from);
            if (node.empty()) continue;
            parted_.erase(to);
            node.key() = to;
            parted_.insert(std::move(node));
        }
    return ok;
}

// Runs a whole Save: the optional wipe, the changes, the extra statements, the Save count, then
// the commit. The first failure skips what follows and rolls everything back, with the reason in
// `error`. A change with a null value deletes its key.
bool PrefsDatabase::Write(bool clearFirst, const std::vector<Change>& changes,
                          const std::vector<SqlStatement>& statements, std::string& error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        error = "no preference file is open";
        return false;
    }
    if (!Exec("BEGIN", error)) return false;
    writing_.clear();
    // The part writers and DropParts read this flag during the transaction; it is cleared again at
    // the end on success and failure alike.
    wiping_ = clearFirst;
    bool ok = !clearFirst || (Step(deleteAll_, error) && (!deleteAllParts_ || Step(deleteAllParts_, error)));
    std::string list;
    std::string joined;
    for (const Change& c : changes) {
        if (!ok) break;
        const std::string* text = c.value ? std::get_if<std::string>(c.value) : nullptr;
        std::size_t size = text ? text->size() : 0;
        if (c.value && c.parts) {
            size = 0;
            for (const TextPart& part : *c.parts)
                size += part ? part->size() : 0;
        }
        // 65536 bytes or more go into parts, 65535 are stored whole. Without a prepared
        // insertPart_, which means no parts table, any length is stored whole.
        bool parted = (text || c.parts) && size >= kPartedFrom && insertPart_;
        if (c.value && c.parts && !parted) {
            // A short text given as parts is stored whole, as any short text is.
            joined.clear();
            joined.reserve(size);
            for (const TextPart& part : *c.parts)
                if (part) joined += *part;
            text = &joined;
        }
        // A text that leaves its parts, or a key that goes, takes its old parts with it.
        if (!parted)
            ok = DropParts(*c.key, error);
        else if (c.parts)
            ok = WriteGivenParts(*c.key, *c.parts, list, error);
        else
            ok = WriteParted(*c.key, *text, list, error);
        if (!ok) break;
        // The part rows are settled by now, so `list` holds the final ids when the row is written.
        sqlite3_stmt* s = c.value ? upsert_ : deleteOne_;
        sqlite3_bind_text64(s, 1, c.key->data(), c.key->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (c.value) {
            if (const int* i = std::get_if<int>(c.value)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int64(s, 3, *i);
            } else if (const float* f = std::get_if<float>(c.value)) {
                sqlite3_bind_int(s, 2, kFloat);
                // Stored as bits in an integer column value, the form that ReadAll expects for
                // this kind.
                sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
            } else if (parted) {
                sqlite3_bind_int(s, 2, kParts);
                sqlite3_bind_blob64(s, 3, list.data(), list.size(), SQLITE_STATIC);
            } else {
                sqlite3_bind_int(s, 2, kString);
                sqlite3_bind_text64(s, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = Step(s, error);
    }
    // A refused statement undoes the values of this transaction as well, so a caller that wants
    // them saved regardless has to call Write again without it.
    for (const SqlStatement& statement : statements) {
        if (!ok) break;
        sqlite3_stmt* s = Cached(statement.sql, error);
        ok = s && Bind(s, statement.args, error) && Step(s, error);
    }
    // The stored count is part of the transaction, and the one in memory follows only after the
    // commit. From 7, the row becomes 8 and then generation_ does; after a rollback both are still
    // 7.
    if (ok && setGeneration_) {
        sqlite3_bind_int64(setGeneration_, 1, generation_ + 1);
        ok = Step(setGeneration_, error);
    }
    if (ok) ok = Exec("COMMIT", error);
    if (ok && setGeneration_) ++generation_;
    // A failed COMMIT can leave the transaction open, and the BEGIN of the next Write would then
    // fail, so it is ended here.
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // What is known of the parts on disk changes only with a commit.
    if (ok) {
        // The old entries go first, because writing_ holds only what was written after the wipe.
        if (clearFirst) parted_.clear();
        for (auto& [key, parted] : writing_) {
            if (parted)
                parted_.insert_or_assign(key, std::move(*parted));
            else
                parted_.erase(key);
        }
    }
    writing_.clear();
    wiping_ = false;
    return ok;
}

// Runs one or more statements without adding a transaction: if a later one fails, those before it
// stay in effect unless the text has its own BEGIN.
bool PrefsDatabase::Execute(const std::string& sql, std::string& error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        error = "no preference file is open";
        return false;
    }
    return Exec(sql.c_str(), error);
}

// Hands the rows over one at a time with the mutex held, so other threads wait until onRow has
// seen the last. onRow must not run the same SQL text again, since it would get this very
// statement from the cache and reset it midway.
bool PrefsDatabase::Query(const SqlStatement& query, const std::function<bool(const SqlRow&)>& onRow,
                          std::string& error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        error = "no preference file is open";
        return false;
    }
    sqlite3_stmt* s = Cached(query.sql, error);
    if (!s) return false;
    if (!sqlite3_stmt_readonly(s)) {
        error = "a query may only read";
        return false;
    }
    if (!Bind(s, query.args, error)) return false;
    // One row object serves for all rows, so onRow has to copy what it wants to keep.
    SqlRow row;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        int columns = sqlite3_column_count(s);
        // Resets each column to a default SqlValue, which is what a NULL column keeps, so nothing
        // carries over from the previous row.
        row.assign(static_cast<std::size_t>(columns), SqlValue{});
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                row[static_cast<std::size_t>(i)] = static_cast<long long>(sqlite3_column_int64(s, i));
                break;
            case SQLITE_FLOAT:
                row[static_cast<std::size_t>(i)] = sqlite3_column_double(s, i);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(s, i));
                row[static_cast<std::size_t>(i)] =
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
                break;
            }
            default:
                break;
            }
        }
        // Stopping early is a success, so the code is set to the one that a finished query gives.
        if (!onRow(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

// Compiles each distinct SQL text once and keeps it until Close. Texts should carry their values
// as parameters, since every different text adds an entry that stays. The cache owns the
// statement: users reset it but must not finalize it.
sqlite3_stmt* PrefsDatabase::Cached(const std::string& sql, std::string& error) {
    if (auto it = cached_.find(sql); it != cached_.end()) return it->second;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(s);
        return nullptr;
    }
    cached_.emplace(sql, s);
    return s;
}

// Too many values are an error, too few are not: the parameters left over are NULL, because
// bindings are cleared after each run. The count is checked before anything is bound.
bool PrefsDatabase::Bind(sqlite3_stmt* s, const SqlRow& args, std::string& error) {
    if (static_cast<int>(args.size()) > sqlite3_bind_parameter_count(s)) {
        error = "the statement takes " + std::to_string(sqlite3_bind_parameter_count(s)) + " values, not " +
                std::to_string(args.size());
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // SQLite numbers its parameters from 1, so args[0] goes to ?1.
        int at = static_cast<int>(i) + 1;
        const SqlValue& v = args[i];
        if (const long long* n = std::get_if<long long>(&v))
            sqlite3_bind_int64(s, at, *n);
        else if (const double* d = std::get_if<double>(&v))
            sqlite3_bind_double(s, at, *d);
        else if (const std::string* t = std::get_if<std::string>(&v))
            sqlite3_bind_text64(s, at, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else
            sqlite3_bind_null(s, at);
    }
    return true;
}

// Also works on an object that was never opened or is closed already, as Open, Fail and the
// destructor rely on. Statements go before the handle, because sqlite3_close refuses to close a
// connection that still has any.
void PrefsDatabase::Close() {
    std::lock_guard lock(mutex_);
    for (auto& [sql, statement] : cached_)
        sqlite3_finalize(statement);
    cached_.clear();
    parted_.clear();
    for (sqlite3_stmt** s : {&selectAll_, &upsert_, &deleteOne_, &deleteAll_, &rename_, &selectPart_,
                             &insertPart_, &deletePart_, &deleteAllParts_, &setGeneration_}) {
        // The null matters beyond tidiness: the next file may lack a parts or meta table, and a
        // null pointer is how Write and ReadParts recognise that.
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    generation_ = 0;
}

// Closes before returning, so a failed opening leaves neither a handle nor a lock on the file.
PrefsDatabase::OpenResult PrefsDatabase::Fail(Status status, const std::string& what) {
    Close();
    return {status, what};
}

PrefsDatabase::OpenResult PrefsDatabase::FailWithSqlite(const std::string& what, int code) {
    // Taken before Fail closes the handle that the message belongs to. Without a handle, the
    // general text for the code has to do.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return Fail(Classify(code), what + ": " + message);
}

// Runs a statement to its first result and makes it ready for the next use. A returned row counts
// as success and is dropped. The error text is read before the reset, and clearing the bindings
// removes pointers to the caller's memory that were bound without a copy.
bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    // SQLite allocates this message, so it is copied and then released with sqlite3_free. A
    // transaction that the SQL began may still be open afterwards; the callers that begin one
    // check for it.
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

} // namespace engine
