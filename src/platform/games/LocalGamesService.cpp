/*
 * Keeps leaderboard scores in a SQLite file and answers sign-in at once as the local player.
 * Reporting and reading each build a BoardFile, which opens the database, brings its table up to
 * date and closes it when the scope ends; once it holds an error text, its later statements are
 * skipped. BestScore goes through Best, so both read the same row. The leaderboard screen is
 * separate: a process-wide handler set from outside is called on request.
 */
#include "platform/games/LocalGamesService.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <sqlite3.h>

namespace platform {
namespace {

// An open leaderboard database with its table; closes itself.
class BoardFile {
  public:
    // Failure is kept as text instead of thrown, so callers must test ok() before they prepare a
    // statement on db().
    explicit BoardFile(const std::filesystem::path& file) {
        if (file.empty()) {
            error_ = "no data folder";
            return;
        }
        if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
            // SQLite normally returns a handle even when opening fails, and the reason is read
            // from it; the handle is null only when it could not be allocated.
            error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
            return;
        }
        // When another connection holds the file, a statement waits up to half a second before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 500);
        Exec("CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, player TEXT NOT NULL, "
             "score INTEGER NOT NULL, PRIMARY KEY (leaderboard, player))");
        // Boards written before scores had dates gain the column, empty for the scores they hold.
        if (ok() && !HasColumn("achievedAt"))
            Exec("ALTER TABLE scores ADD COLUMN achievedAt TEXT NOT NULL DEFAULT ''");
    }
    bool HasColumn(const char* name) {
        sqlite3_stmt* st = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db_, "SELECT 1 FROM pragma_table_info('scores') WHERE name = ?1", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        return found;
    }
    // Statements have to be finalized before this runs, because sqlite3_close refuses while one is
    // open. Closing a null handle does nothing.
    ~BoardFile() { sqlite3_close(db_); }
    BoardFile(const BoardFile&) = delete;
    BoardFile& operator=(const BoardFile&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    sqlite3* db() const { return db_; }

    void Exec(const char* sql) {
        if (!ok()) return;
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            error_ = message ? message : "statement failed";
        }
        // SQLite allocated the message, so SQLite frees it, after the copy above; it is null on
        // success, which is harmless here.
        sqlite3_free(message);
    }
    // Takes the connection's latest message, so call it right after the failing step, before
    // another call replaces the text.
    void Fail() { error_ = sqlite3_errmsg(db_); }

  private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

} // namespace

LocalGamesService::LocalGamesService(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Worked out again on each call, so a changed data folder applies from the next report or read.
// With no folder at all the path is empty, which BoardFile turns into an error.
std::filesystem::path LocalGamesService::file() const {
    const std::filesystem::path& folder = folder_.empty() ? engine::Application::persistentDataPath : folder_;
    return folder.empty() ? std::filesystem::path{} : folder / kFileName;
}

// The flag is set before the callback runs, so the callback already sees IsAuthenticated() as
// true.
void LocalGamesService::Authenticate(std::function<void(SignInStatus)> callback) {
    authenticated_ = true;
    engine::Debug::Log("Games service: signed in as the local player");
    if (callback) callback(SignInStatus::Success);
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> callback) {
    bool stored = false;
    if (leaderboardId.empty()) {
        engine::Debug::LogWarning("Games service: a score was reported to a leaderboard with no identifier");
    } else {
        BoardFile board(file());
        sqlite3_stmt* st = nullptr;
        // Inserts the first score of a board, else merges into its row; "excluded" is the new row
        // and bare names are the stored one. With 120 stored, 150 replaces score and date, while
        // 120 or 90 leaves both. SQLite evaluates the right-hand sides against the old row, so the
        // date test is not affected by the new score.
        if (board.ok() &&
            sqlite3_prepare_v2(
                board.db(),
                "INSERT INTO scores (leaderboard, player, score, achievedAt) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (leaderboard, player) DO UPDATE SET "
                "achievedAt = CASE WHEN excluded.score > score THEN excluded.achievedAt ELSE achievedAt END, "
                "score = MAX(score, excluded.score)",
                -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, kLocalPlayer, -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, score);
            const std::string now = engine::Clock::FormatIso(engine::Clock::Now());
            sqlite3_bind_text(st, 4, now.c_str(), -1, SQLITE_TRANSIENT);
            // An INSERT returns no rows, so success is SQLITE_DONE, not SQLITE_ROW.
            stored = sqlite3_step(st) == SQLITE_DONE;
            if (!stored) board.Fail();
        } else if (board.ok()) {
            board.Fail();
        }
        // Also reached when preparing failed; finalizing a null statement does nothing.
        sqlite3_finalize(st);
        if (!stored)
            engine::Debug::LogWarning("Games service: the score for " + leaderboardId +
                                      " was not kept: " + board.error());
    }
    if (callback) callback(stored);
}

std::optional<std::int64_t> LocalGamesService::BestScore(const std::string& leaderboardId) {
    std::optional<BoardScore> best = Best(leaderboardId);
    if (!best) return std::nullopt;
    return best->score;
}

// Nothing is returned both when no score was reported and when the database could not be opened or
// read; callers cannot tell these apart.
std::optional<BoardScore> LocalGamesService::Best(const std::string& leaderboardId) {
    BoardFile board(file());
    if (!board.ok()) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    std::optional<BoardScore> best;
    if (sqlite3_prepare_v2(board.db(),
                           "SELECT score, achievedAt FROM scores WHERE leaderboard = ?1 AND player = ?2", -1,
                           &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kLocalPlayer, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            BoardScore score;
            score.score = sqlite3_column_int64(st, 0);
            // The text belongs to the statement, so it is copied into the string before the
            // finalize below. It is empty for scores kept from before dates existed.
            if (const unsigned char* at = sqlite3_column_text(st, 1))
                score.achievedAt = reinterpret_cast<const char*>(at);
            best = score;
        }
    }
    sqlite3_finalize(st);
    return best;
}

namespace {
// Shared by all instances, so the handler survives a change of the installed service.
std::function<void()>& ShowHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void LocalGamesService::SetShowHandler(std::function<void()> handler) {
    ShowHandler() = std::move(handler);
}

// Being inactive only adds a warning; the handler still runs.
void LocalGamesService::ShowLeaderboardUI() {
    if (!IsActive())
        engine::Debug::LogWarning("Games service: the leaderboards were asked for before it was active");
    if (ShowHandler())
        ShowHandler()();
    else
        engine::Debug::LogWarning("Games service: there is no leaderboard screen to show");
}

} // namespace platform
