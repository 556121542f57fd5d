/*
 * Keeps the game's settings in one in-memory Store and carries them to a single SQLite file on
 * demand. Open loads the file's values, setting a broken file or unreadable rows aside; getters
 * and setters then work on memory, and setters note the key in `changed`. Save, unless a Hold
 * delays it, goes to CommitNow, which hands the pending keys, the wipe flag and the queued table
 * rows to PrefsDatabase and clears them once the write succeeds. With no file open the values
 * still work in memory, but CommitNow reports failure and table rows are dropped.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/BrokenFile.h"
#include "engine/prefs/PrefsDatabase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <type_traits>
#include <unordered_map>

namespace engine {
namespace {

// A key in `changed` that is also in `values` is written by the next commit; one missing from
// `values` is passed on without a value, as a deletion. A key in `parted` needs its entry in
// `values` too, because lookups start there.
struct Store {
    PrefMap values;
    // Texts set as parts: their value in `values` is an empty stand-in, and the text is the parts joined.
    std::unordered_map<std::string, TextParts, PrefKeyHash, std::equal_to<>> parted;
    std::set<std::string, std::less<>> changed; // keys set or deleted since the last Save
    bool wipe = false;                          // DeleteAll since the last Save
    // Counts deletions and wipes and is not reset by Open, so a count a caller took earlier can
    // still be compared.
    std::uint64_t removals = 0;
    std::uint64_t removedAll = 0; // the count at the last wipe, file change or replacement
    std::vector<std::pair<std::uint64_t, std::string>> removedKeys; // single deletions since, by count
    PrefsDatabase db;
    bool recovered = false;
    std::filesystem::path movedTo;
    // Rows that could not be read at Open; an empty keptAs means the row was not renamed.
    std::vector<PlayerPrefs::KeptValue> kept;
    std::vector<std::string> tables;  // the game's own tables, made at every Open
    std::vector<SqlStatement> queued; // rows for the next Save
    bool warnedNoFile = false;
    std::filesystem::path folder;
    // The number of live Hold objects. Open leaves it alone, since each of them still subtracts
    // one when it ends.
    int holds = 0;
    // A Save was asked for during a hold; the last Hold to end carries it out.
    bool heldSave = false;
    bool saveFailing = false;
    bool inUse = false;
};

Store& S() {
    static Store store;
    return store;
}

// Any key may have gone: no list of deleted keys describes it.
void RemoveAll(Store& s) {
    s.removedAll = ++s.removals;
    s.removedKeys.clear();
}

// Floats compare by their bits, so writing -0 over 0 (or one NaN over another) still counts as a change.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // A change of type counts as a change: int 1 and float 1.0 are different values here.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Builds the full text of a parted value, adding up the sizes first so the string is allocated
// once. Null parts add nothing.
std::string Joined(const TextParts& parts) {
    std::size_t size = 0;
    for (const TextPart& part : parts)
        size += part ? part->size() : 0;
    std::string text;
    text.reserve(size);
    for (const TextPart& part : parts)
        if (part) text += *part;
    return text;
}

// The shared path of the plain setters. Writing the value a key already has leaves it out of
// `changed`, so it causes no disk write.
void Set(const std::string& key, PrefValue value) {
    auto& s = S();
    auto it = s.values.find(key);
    // The parts go before the comparison, and having had any forces a change. A parted "abc" has
    // "" in `values`, so setting it to "" would otherwise look equal and never reach the file.
    bool wasParted = !s.parted.empty() && s.parted.erase(key) != 0;
    if (it != s.values.end()) {
        if (!wasParted && SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.changed.insert(key);
}

// A key stored under another type gives the default, with no conversion: GetFloat on a stored int
// 5 returns defaultValue.
template <class T> T Get(const std::string& key, T defaultValue) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>)
        if (auto parts = s.parted.find(key); parts != s.parted.end()) return Joined(parts->second);
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

// Keeps long keys from flooding the log: a key of 61 bytes prints as its first 60 and "...".
std::string Printable(const std::string& key) {
    constexpr size_t kMax = 60;
    return key.size() <= kMax ? key : key.substr(0, kMax) + "...";
}

// Moves a broken file aside under a name of its own; false when it could not be moved, so it stays untouched.
bool MoveAside(const std::filesystem::path& file, const std::string& reason) {
    auto& s = S();
    std::filesystem::path target = BrokenFileName(file, Clock::Now());
    std::string error;
    if (!MoveDatabaseAside(file, target, error)) {
        Debug::LogError("PlayerPrefs: the preference file " + file.string() + " is broken (" + reason +
                        ") and cannot be moved aside (" + error +
                        "); it is left as it is and this run keeps its settings in memory only");
        return false;
    }
    Debug::LogError("PlayerPrefs: the preference file " + file.string() + " is broken (" + reason +
                    "); it was moved aside to " + target.string() + " and a fresh store was started");
    s.recovered = true;
    s.movedTo = target;
    return true;
}

// Rows an older or newer build wrote in a way this one cannot read are renamed, never overwritten; a row that
// already is a kept copy stays where it is.
bool KeepUnreadableRows(const std::vector<PrefsDatabase::UnreadableRow>& rows) {
    auto& s = S();
    std::vector<std::pair<std::string, std::string>> renames;
    // Holds the unreadable keys and the new names chosen so far, so two renames in one batch
    // cannot end up on the same name.
    std::set<std::string, std::less<>> taken;
    for (const auto& row : rows)
        taken.insert(row.key);
    for (const auto& row : rows) {
        // Without this a kept copy would be renamed again at every Open and its name would keep
        // growing.
        if (row.key.find(".broken-") != std::string::npos) continue;
        const std::string base = row.key + ".broken-" + Clock::FormatIso(Clock::Now());
        std::string name = base;
        // If "hp.broken-<time>" is in use, "hp.broken-<time>-2" is tried next, then "-3", until a
        // name is free among both readable and unreadable keys.
        for (int n = 2; s.values.contains(name) || taken.contains(name); ++n)
            name = base + "-" + std::to_string(n);
        taken.insert(name);
        renames.emplace_back(row.key, name);
        s.kept.push_back({row.key, name, row.what});
    }
    if (renames.empty()) return true;
    std::string error;
    if (!s.db.RenameKeys(renames, error)) {
        Debug::LogError("PlayerPrefs: " + std::to_string(renames.size()) +
                        " stored values cannot be read and cannot be kept aside (" + error +
                        "); the file is left as it is and this run keeps its changes in memory only");
        // No row was renamed, so no new name may be reported. The entries stay, so WasUnreadable
        // still answers true for these keys.
        for (auto& k : s.kept)
            k.keptAs.clear();
        // With the file closed, later commits fail instead of writing over the rows that could not
        // be kept.
        s.db.Close();
        return false;
    }
    for (const auto& k : s.kept)
        Debug::LogError("PlayerPrefs: the stored value of \"" + Printable(k.key) + "\" cannot be read (" +
                        k.reason + "); it is kept as \"" + Printable(k.keptAs) + "\", as it was");
    return true;
}

std::function<void()>& CommitObserver() {
    static std::function<void()> observer;
    return observer;
}

// A failure is only logged: Open goes on, and the values do not depend on these tables.
void MakeTables(const std::string& sql) {
    std::string error;
    if (!S().db.Execute(sql, error))
        Debug::LogError("PlayerPrefs: a table of the game cannot be made in the preference file (" + error +
                        "); its rows are not kept");
}

// Declared ahead because Close needs it before its definition. It takes no notice of holds; only
// Save does.
bool CommitNow(bool rowsRequired = false);

std::function<void()>& AfterSave() {
    static std::function<void()> hook;
    return hook;
}

// Runs while the file is still open, so the hook can still set values or queue rows.
std::function<void()>& BeforeClose() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

// Starts over from the file in dataDir. Pending changes, queued rows and the recovery results of
// the previous file are dropped, while declared tables, hooks and live holds carry over. On false
// the store is still usable in memory.
bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    auto& s = S();
    // Comes before the warning and the reset, so a hook that saves here gets its changes to disk
    // before they would be dropped.
    if (s.db.IsOpen() && BeforeClose()) BeforeClose()();
    if (s.db.IsOpen() && (!s.changed.empty() || s.wipe))
        Debug::LogWarning("PlayerPrefs: opening again drops the unsaved changes to " +
                          std::to_string(s.changed.size()) + " keys" + (s.wipe ? " and a DeleteAll" : ""));
    s.db.Close();
    s.values.clear();
    s.parted.clear();
    s.changed.clear();
    s.wipe = false;
    s.recovered = false;
    s.movedTo.clear();
    s.kept.clear();
    s.queued.clear();
    s.warnedNoFile = false;
    s.folder.clear();
    s.heldSave = false;
    s.saveFailing = false;
    s.inUse = false;
    RemoveAll(s);

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot create the data folder " + dataDir.string() + " (" +
                        ec.message() + "); this run keeps its settings in memory only");
        return false;
    }
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    // Journals left without their database must not be replayed into a new one.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && DatabaseFilesExist(file) &&
        !MoveAside(file, "only its journal files were left"))
        return false;

    PrefsDatabase::OpenResult result = s.db.Open(file, s.values);
    if (result.status == PrefsDatabase::Status::Broken) {
        // Once the broken file is out of the way the second attempt starts on a free name. Its
        // result goes through the same checks below, so a new failure is still reported.
        if (!MoveAside(file, result.reason)) return false;
        result = s.db.Open(file, s.values);
    }
    if (result.status == PrefsDatabase::Status::Unavailable) {
        // The player still sees their progress; only this run's changes cannot be kept.
        PrefsDatabase::OpenResult readOnly = s.db.ReadOnly(file, s.values);
        if (readOnly.status == PrefsDatabase::Status::Ok) {
            // Nothing can be renamed in a file that cannot be written, so these rows are listed
            // with no kept name.
            for (const auto& row : readOnly.unreadable)
                s.kept.push_back({row.key, "", row.what});
            Debug::LogError("PlayerPrefs: cannot write the preference file " + file.string() + " (" +
                            result.reason + "); its " + std::to_string(s.values.size()) +
                            " values were read, and this run keeps its changes in memory only");
            return false;
        }
    }
    if (result.status != PrefsDatabase::Status::Ok) {
        // Lets StoreInUse tell a file held elsewhere from other reasons for failing.
        s.inUse = result.status == PrefsDatabase::Status::InUse;
        Debug::LogError("PlayerPrefs: cannot use the preference file " + file.string() + ": " +
                        result.reason + "; this run keeps its settings in memory only");
        return false;
    }
    if (!KeepUnreadableRows(result.unreadable)) return false;
    for (const std::string& sql : s.tables)
        MakeTables(sql);
    // Set only once everything before it has succeeded; after a failed Open the folder stays
    // empty.
    s.folder = dataDir;
    return true;
}

void PlayerPrefs::Close() {
    auto& s = S();
    if (!s.db.IsOpen()) return;
    if (BeforeClose()) BeforeClose()();
    // Commits directly, so a live Hold cannot keep the last changes from being written.
    CommitNow();
    s.db.Close();
}

std::uint64_t PlayerPrefs::Removals() {
    return S().removals;
}

// Lets a cache drop just the keys deleted since a count it took from Removals. False means the
// list cannot tell, and the cache has to be rebuilt. With removedAll at 3, then "a" deleted as 4
// and "b" as 5: since 4 gives "b", since 3 gives both, since 2 gives false.
bool PlayerPrefs::KeysRemovedSince(std::uint64_t since, std::vector<std::string>& keys) {
    const Store& s = S();
    keys.clear();
    // An equal count means nothing was deleted, so the empty list is right. A count above the
    // current one did not come from this store and gets false.
    if (since >= s.removals) return since == s.removals;
    if (since < s.removedAll) return false;
    for (const auto& [count, key] : s.removedKeys)
        if (count > since) keys.push_back(key);
    return true;
}

bool PlayerPrefs::IsOpen() {
    return S().db.IsOpen();
}
std::filesystem::path PlayerPrefs::Folder() {
    return S().db.IsOpen() ? S().folder : std::filesystem::path();
}
bool PlayerPrefs::StoreInUse() {
    return S().inUse;
}
bool PlayerPrefs::RecoveredFromBrokenFile() {
    return S().recovered;
}
std::filesystem::path PlayerPrefs::BrokenFileMovedTo() {
    return S().movedTo;
}

const std::vector<PlayerPrefs::KeptValue>& PlayerPrefs::KeptAside() {
    return S().kept;
}
// Empty both for a key that was readable and for one that could not be renamed; WasUnreadable
// tells the two apart.
std::string PlayerPrefs::KeptAsideAs(const std::string& key) {
    for (const KeptValue& k : S().kept)
        if (k.key == key) return k.keptAs;
    return {};
}
bool PlayerPrefs::WasUnreadable(const std::string& key) {
    for (const KeptValue& k : S().kept)
        if (k.key == key) return true;
    return false;
}

PlayerPrefs::Kind PlayerPrefs::KindOf(const std::string& key) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return Kind::None;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::String;
}

bool PlayerPrefs::RenameKey(const std::string& from, const std::string& to) {
    auto& s = S();
    auto it = s.values.find(from);
    if (it == s.values.end()) return false;
    if (from == to) return true;
    PrefValue value = std::move(it->second);
    s.values.erase(it);
    // The old name is no longer in `values`, so the next commit passes it on as a deletion.
    s.changed.insert(from);
    // Taken out before Set and put back after it: Set drops any parts the target name had, which
    // leaves the place free for these. Moving the map node avoids copying the parts.
    auto parts = s.parted.extract(from);
    Set(to, std::move(value));
    if (!parts.empty()) {
        parts.key() = to;
        s.parted.insert(std::move(parts));
    }
    return true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
// Stores a text without joining it, so CommitNow can hand the separate parts to the database. A
// key that had a plain value is marked changed even when the text is the same.
void PlayerPrefs::SetStringParts(const std::string& key, TextParts parts) {
    auto& s = S();
    auto it = s.parted.find(key);
    if (it != s.parted.end()) {
        if (it->second == parts) return; // the very same parts: nothing changed
        it->second = std::move(parts);
    } else {
        s.parted.emplace(key, std::move(parts));
    }
    s.values.insert_or_assign(key, std::string());
    s.changed.insert(key);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = S();
    s.parted.erase(key);
    if (s.values.erase(key) != 0) {
        s.changed.insert(key);
        ++s.removals;
        // A long list is no cheaper to replay than a cache is to refill.
        if (s.removedKeys.size() >= 4096) {
            // The full list is given up, this deletion included. A count taken before now falls
            // below removedAll and gets false from KeysRemovedSince.
            s.removedAll = s.removals;
            s.removedKeys.clear();
        } else {
            s.removedKeys.emplace_back(s.removals, key);
        }
    }
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    s.values.clear();
    s.parted.clear();
    // The wipe covers keys changed earlier; keys set after this call are noted afresh and saved
    // along with it.
    s.changed.clear();
    s.wipe = true;
    RemoveAll(s);
}

// During a hold true means only that the save was noted; whether it reached the disk shows later,
// in SaveFailing.
bool PlayerPrefs::Save() {
    if (S().holds > 0) {
        S().heldSave = true;
        return true;
    }
    return CommitNow();
}

namespace {

// Writes everything pending in one call. With rowsRequired a refused table row fails the whole
// commit; without it the values are tried again alone.
bool CommitNow(bool rowsRequired) {
    auto& s = S();
    if (!s.db.IsOpen()) {
        Debug::LogWarning(
            "PlayerPrefs: Save has no preference file to write to; the values stay in memory only");
        return false;
    }
    if (s.changed.empty() && !s.wipe && s.queued.empty()) return true;

    std::vector<PrefsDatabase::Change> changes;
    // The list holds pointers into `changed`, `values` and `parted`, so none of the three may be
    // altered until the writes below are done.
    changes.reserve(s.changed.size());
    for (const std::string& key : s.changed) {
        auto it = s.values.find(key);
        auto parts = it != s.values.end() ? s.parted.find(key) : s.parted.end();
        changes.push_back({&key, it != s.values.end() ? &it->second : nullptr,
                           parts != s.parted.end() ? &parts->second : nullptr});
    }
    std::string error;
    bool written = s.db.Write(s.wipe, changes, s.queued, error);
    // A bad row must not block the player's values. If the second write succeeds, the refused rows
    // are cleared with the rest and not tried again; if it fails too, its error is the one
    // reported.
    if (!written && !s.queued.empty() && !rowsRequired) {
        std::string valuesError;
        if (s.db.Write(s.wipe, changes, {}, valuesError)) {
            Debug::LogError("PlayerPrefs: the file refused " + std::to_string(s.queued.size()) +
                            " rows of the game's tables (" + error + "); the values are saved without them");
            written = true;
        } else {
            error = valuesError;
        }
    }
    if (!written) {
        Debug::LogError("PlayerPrefs: Save failed (" + error + "); " + std::to_string(changes.size()) +
                        " changed keys stay in memory and the next Save tries again");
        // Changed keys, the wipe flag and queued rows are all left in place, so the next commit
        // covers them too.
        s.saveFailing = true;
        return false;
    }
    if (s.saveFailing) Debug::Log("PlayerPrefs: saves reach the disk again");
    s.saveFailing = false;
    // Cleared before the hooks run, so whatever a hook sets or queues stays pending for the next
    // Save instead of being lost here.
    s.changed.clear();
    s.queued.clear();
    s.wipe = false;
    if (CommitObserver()) CommitObserver()();
    if (AfterSave()) AfterSave()();
    return true;
}

} // namespace

bool PlayerPrefs::SaveFailing() {
    return S().saveFailing;
}

PlayerPrefs::Hold::Hold() {
    ++S().holds;
}

// Holds nest: with two alive, the first to end only lowers the count to 1, and the second does the
// save. However many saves were asked for, one is made.
PlayerPrefs::Hold::~Hold() {
    auto& s = S();
    if (--s.holds == 0 && s.heldSave) {
        s.heldSave = false;
        Save();
    }
}

bool PlayerPrefs::Holding() {
    return S().holds > 0;
}

// Copies the file as it is on disk; changes not yet saved are not in the copy. Returns an empty
// path when no file is open or the copying fails.
std::filesystem::path PlayerPrefs::KeepCopyAside() {
    auto& s = S();
    if (!s.db.IsOpen()) return {};
    const std::filesystem::path file = s.db.File();
    const std::filesystem::path target = BrokenFileName(file, Clock::Now());
    std::error_code ec;
    std::filesystem::copy_file(file, target, ec);
    // In SQLite's write-ahead mode committed data may still be only in the "-wal" file, so it goes
    // along under the matching name.
    const std::filesystem::path wal = file.string() + "-wal";
    if (!ec && std::filesystem::exists(wal)) std::filesystem::copy_file(wal, target.string() + "-wal", ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: the preference file cannot be kept aside as " + target.string() + " (" +
                        ec.message() + ")");
        return {};
    }
    return target;
}

long long PlayerPrefs::Generation() {
    return S().db.Generation();
}

void PlayerPrefs::RaiseGeneration(long long floor) {
    S().db.RaiseGeneration(floor);
}

// The entries come from the database copy, not from the values in memory. On failure `entries` is
// left as it was.
bool PlayerPrefs::CopyOfStore(PrefsDatabase& into, std::vector<Entry>& entries, std::string& error) {
    PrefMap values;
    PrefsDatabase::OpenResult r = S().db.CopyInto(into, values);
    if (r.status != PrefsDatabase::Status::Ok) {
        error = r.reason;
        return false;
    }
    entries.clear();
    entries.reserve(values.size());
    for (auto& [key, value] : values)
        entries.push_back({key, std::move(value)});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return true;
}

// The statement is remembered so that each later Open runs it again, and it runs at once when a
// file is already open. Repeats are recognised by their exact text.
void PlayerPrefs::DeclareTables(const std::string& createSql) {
    auto& s = S();
    if (std::find(s.tables.begin(), s.tables.end(), createSql) != s.tables.end()) return;
    s.tables.push_back(createSql);
    if (s.db.IsOpen()) MakeTables(createSql);
}

// The row waits in memory until a commit, so Query does not see it before then. With no file open
// it is dropped, with one warning until the next Open.
void PlayerPrefs::QueueWrite(SqlStatement statement) {
    auto& s = S();
    if (!s.db.IsOpen()) {
        if (!s.warnedNoFile)
            Debug::LogWarning(
                "PlayerPrefs: no preference file is open; rows of the game's tables are not kept");
        s.warnedNoFile = true;
        return;
    }
    s.queued.push_back(std::move(statement));
}

std::size_t PlayerPrefs::QueuedWrites() {
    return S().queued.size();
}

// False both when no file is open and when the query fails; only the second is logged.
bool PlayerPrefs::Query(const SqlStatement& query, const std::function<bool(const SqlRow&)>& onRow) {
    auto& s = S();
    if (!s.db.IsOpen()) return false;
    std::string error;
    if (s.db.Query(query, onRow, error)) return true;
    Debug::LogError("PlayerPrefs: a query of the game's tables failed (" + error + ")");
    return false;
}

void PlayerPrefs::SetCommitObserver(std::function<void()> observer) {
    CommitObserver() = std::move(observer);
}

void PlayerPrefs::SetAfterSave(std::function<void()> hook) {
    AfterSave() = std::move(hook);
}

void PlayerPrefs::SetBeforeClose(std::function<void()> hook) {
    BeforeClose() = std::move(hook);
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() {
    std::vector<Entry> entries;
    entries.reserve(S().values.size());
    for (const auto& [key, value] : S().values) {
        auto parts = S().parted.find(key);
        entries.push_back({key, parts != S().parted.end() ? Value(Joined(parts->second)) : value});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

// An empty prefix matches every key, and a key shorter than the prefix does not match.
std::vector<std::string> PlayerPrefs::KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    for (const auto& entry : S().values)
        if (entry.first.compare(0, prefix.size(), prefix) == 0) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Swaps the whole content for `entries`. Rows queued by `alongside` go into the same commit as the
// new values, and if that commit fails the old values come back in memory.
bool PlayerPrefs::ReplaceAll(const std::vector<Entry>& entries, std::string& error,
                             const std::function<void()>& alongside) {
    auto& s = S();
    if (!s.db.IsOpen()) {
        error = "no preference file is open";
        return false;
    }
    // Changes not yet saved would be lost in the swap; they reach the disk first, or nothing is replaced.
    if (!CommitNow()) {
        error = "the store cannot be written";
        return false;
    }
    // The old maps are moved aside, not copied, and serve as the way back if the commit fails.
    PrefMap before = std::move(s.values);
    auto partedBefore = std::move(s.parted);
    s.values.clear();
    s.parted.clear();
    // When a key appears twice in `entries`, the later one wins.
    for (const Entry& e : entries)
        s.values.insert_or_assign(e.key, e.value);
    s.changed.clear();
    // The wipe takes away the old content, so each new key has to be listed, even one whose value
    // is the same as before.
    for (const auto& [key, value] : s.values)
        s.changed.insert(key);
    s.wipe = true;
    RemoveAll(s);
    const std::size_t queuedBefore = s.queued.size();
    if (alongside) alongside();
    // The rows go with the values or nothing is replaced: a save without its history is not the save.
    if (CommitNow(true)) return true;
    // The values return, but the removal count stays raised, so a cache that follows it is still
    // told to rebuild.
    s.values = std::move(before);
    s.parted = std::move(partedBefore);
    s.changed.clear();
    s.wipe = false;
    // Drops just the rows `alongside` added: with 2 queued before and 3 added, the first 2 stay.
    // The min keeps the position in range if the queue became shorter meanwhile.
    s.queued.erase(s.queued.begin() + static_cast<std::ptrdiff_t>(std::min(queuedBefore, s.queued.size())),
                   s.queued.end());
    error = "the store cannot be written";
    return false;
}

} // namespace engine
