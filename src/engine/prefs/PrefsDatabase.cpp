#include "engine/prefs/PrefsDatabase.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <sqlite3.h>

namespace engine {
namespace {

// Marks the file as ours ("IVPF"), so a foreign database in its place is recognised and kept aside.
constexpr int kApplicationId = 0x49565046;
constexpr int kLayoutVersion = 1;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Content faults mean the file itself is bad; anything else (permissions, locks, I/O) may pass.
PrefsDatabase::Status Classify(int code) {
    int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return PrefsDatabase::Status::Broken;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return PrefsDatabase::Status::InUse;
    return PrefsDatabase::Status::Unavailable;
}

// One line for the log, however many the integrity check reported.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    constexpr size_t kMax = 200;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// A file: URI for the path, with the characters that URIs reserve escaped.
std::string FileUri(const std::filesystem::path& file) {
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

std::string Describe(long long kind, int type) {
    const char* names[] = {"integer", "float", "string"};
    std::string k = kind >= 0 && kind <= 2 ? std::string("the ") + names[kind] + " kind"
                                           : "the unknown kind " + std::to_string(kind);
    return std::string("it is stored under ") + k + " but holds " + TypeName(type) +
           (kind >= 0 && kind <= 1 && type == SQLITE_INTEGER ? " out of range" : "");
}

} // namespace

PrefsDatabase::~PrefsDatabase() {
    Close();
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file, PrefMap& values) {
    Close();
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return Fail(Status::Broken, "it is not a regular file");

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailWithSqlite("cannot open it", rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 200);

    // Holding the lock for the whole run keeps a second copy of the game from writing the same file, and
    // lets the write-ahead log work without a shared-memory file.
    std::string error;
    if (!Exec("PRAGMA locking_mode=EXCLUSIVE", error)) return Fail(Status::Unavailable, error);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return FailWithSqlite("cannot read it", rc);
    rc = sqlite3_step(check);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return FailWithSqlite("cannot read it", rc);
    if (verdict != "ok") return Fail(Status::Broken, "integrity check failed: " + OneLine(verdict));

    if (OpenResult r = CheckOrCreateSchema(true); r.status != Status::Ok) return r;
    // The write-ahead log keeps every completed Save intact through a crash, and synchronous=FULL syncs it at
    // each commit, so a Save that returned survives a power loss too (still well under a millisecond here).
    if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=FULL", error))
        return Fail(Status::Unavailable, error);
    if (OpenResult r = PrepareStatements(); r.status != Status::Ok) return r;

    PrefMap loaded;
    std::vector<UnreadableRow> unreadable;
    if (OpenResult r = ReadAll(loaded, unreadable); r.status != Status::Ok) return r;
    values = std::move(loaded);
    OpenResult done;
    done.unreadable = std::move(unreadable);
    return done;
}

PrefsDatabase::OpenResult PrefsDatabase::ReadOnly(const std::filesystem::path& file, PrefMap& values) {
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
        values = std::move(loaded);
        r.unreadable = std::move(unreadable);
    }
    Close();
    return r;
}

PrefsDatabase::OpenResult PrefsDatabase::CheckOrCreateSchema(bool mayCreate) {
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

    if (objects == 0 && (appId == 0 || appId == kApplicationId)) {
        if (!mayCreate) return Fail(Status::Unavailable, "it holds no values yet");
        std::string error;
        const std::string create = "BEGIN;"
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                                   " value NOT NULL);"
                                   "PRAGMA application_id=" +
                                   std::to_string(kApplicationId) +
                                   ";"
                                   "PRAGMA user_version=" +
                                   std::to_string(kLayoutVersion) + ";COMMIT;";
        if (!Exec(create.c_str(), error)) {
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return Fail(Status::Unavailable, "cannot create it: " + error);
        }
        return {};
    }
    if (appId != kApplicationId) return Fail(Status::Broken, "it is not a preference file of this game");
    if (version != kLayoutVersion)
        return Fail(Status::Broken, "its layout version " + std::to_string(version) + " is unknown");
    return {};
}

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
    for (const Entry& e : entries) {
        int rc = sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.target, nullptr);
        if (rc == SQLITE_OK) continue;
        if ((rc & 0xff) != SQLITE_ERROR) return FailWithSqlite("cannot read it", rc);
        // A statement that does not fit the table means the table is not the one this game writes.
        return Fail(Status::Broken,
                    std::string("its table does not have the expected layout (") + sqlite3_errmsg(db_) + ")");
    }
    return {};
}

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
        if (kind == kInt && type == SQLITE_INTEGER) {
            long long v = sqlite3_column_int64(selectAll_, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values.insert_or_assign(std::move(key), static_cast<int>(v));
                read = true;
            }
        } else if (kind == kFloat && type == SQLITE_INTEGER) {
            long long v = sqlite3_column_int64(selectAll_, 2);
            if (v >= 0 && v <= static_cast<long long>(std::numeric_limits<uint32_t>::max())) {
                values.insert_or_assign(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(v)));
                read = true;
            }
        } else if (kind == kString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(selectAll_, 2));
            values.insert_or_assign(
                std::move(key),
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 2))));
            read = true;
        }
        if (!read) unreadable.push_back({key, Describe(kind, type)});
    }
    sqlite3_reset(selectAll_);
    if (rc != SQLITE_DONE) return FailWithSqlite("cannot read its values", rc);
    return {};
}

bool PrefsDatabase::RenameKeys(const std::vector<std::pair<std::string, std::string>>& renames,
                               std::string& error) {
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
    return ok;
}

bool PrefsDatabase::Write(bool clearFirst, const std::vector<Change>& changes,
                          const std::vector<SqlStatement>& statements, std::string& error) {
    if (!db_) {
        error = "no preference file is open";
        return false;
    }
    if (!Exec("BEGIN", error)) return false;
    bool ok = !clearFirst || Step(deleteAll_, error);
    for (const Change& c : changes) {
        if (!ok) break;
        sqlite3_stmt* s = c.value ? upsert_ : deleteOne_;
        sqlite3_bind_text64(s, 1, c.key->data(), c.key->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (c.value) {
            if (const int* i = std::get_if<int>(c.value)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int64(s, 3, *i);
            } else if (const float* f = std::get_if<float>(c.value)) {
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
            } else {
                const std::string& text = std::get<std::string>(*c.value);
                sqlite3_bind_int(s, 2, kString);
                sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = Step(s, error);
    }
    for (const SqlStatement& statement : statements) {
        if (!ok) break;
        sqlite3_stmt* s = Cached(statement.sql, error);
        ok = s && Bind(s, statement.args, error) && Step(s, error);
    }
    if (ok) ok = Exec("COMMIT", error);
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool PrefsDatabase::Execute(const std::string& sql, std::string& error) {
    if (!db_) {
        error = "no preference file is open";
        return false;
    }
    return Exec(sql.c_str(), error);
}

bool PrefsDatabase::Query(const SqlStatement& query, const std::function<bool(const SqlRow&)>& onRow,
                          std::string& error) {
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
    SqlRow row;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        int columns = sqlite3_column_count(s);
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

bool PrefsDatabase::Bind(sqlite3_stmt* s, const SqlRow& args, std::string& error) {
    if (static_cast<int>(args.size()) > sqlite3_bind_parameter_count(s)) {
        error = "the statement takes " + std::to_string(sqlite3_bind_parameter_count(s)) + " values, not " +
                std::to_string(args.size());
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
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

void PrefsDatabase::Close() {
    for (auto& [sql, statement] : cached_)
        sqlite3_finalize(statement);
    cached_.clear();
    for (sqlite3_stmt** s : {&selectAll_, &upsert_, &deleteOne_, &deleteAll_, &rename_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

PrefsDatabase::OpenResult PrefsDatabase::Fail(Status status, const std::string& what) {
    Close();
    return {status, what};
}

PrefsDatabase::OpenResult PrefsDatabase::FailWithSqlite(const std::string& what, int code) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return Fail(Classify(code), what + ": " + message);
}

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
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

} // namespace engine
