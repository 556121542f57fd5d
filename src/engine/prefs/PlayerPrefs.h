#pragma once
#include "engine/prefs/SqlValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PrefsDatabase;

// The persistent key-value store: string, integer and float values kept in memory; Save writes them to
// prefs.sqlite in the data folder in one transaction, so the file always holds some completed Save.
class PlayerPrefs {
  public:
    // Opens (or creates) dataDir/prefs.sqlite and loads it. A file that cannot be opened or read is moved
    // aside as prefs.sqlite.broken-<time>, with a log line, and a fresh store starts. Returns false only
    // when no store can be made at all (the game then runs on memory alone).
    // Opening again while open drops the changes not yet saved, as a crash would, and reads the folder
    // afresh.
    static bool Open(const std::filesystem::path& dataDir);
    // Saves and closes; the store keeps working in memory afterwards (tests reopen it).
    static void Close();
    static bool IsOpen();
    // The folder of the open store; empty when none is open.
    static std::filesystem::path Folder();
    // True when the last Open could not use the file because another program holds it.
    static bool StoreInUse();
    // True when the last Open found a broken file and moved it aside.
    static bool RecoveredFromBrokenFile();
    // Where the last Open moved a broken file to; empty when it found none.
    static std::filesystem::path BrokenFileMovedTo();

    // A stored value the last Open could not read (an unknown kind, or bytes that do not fit their kind). It
    // is never overwritten: Open renames its row to `keptAs` ("<key>.broken-<time>"), kind and bytes as they
    // were, so the key reads as absent and the game can fall back to a copy of its own.
    struct KeptValue {
        std::string key;
        std::string keptAs; // empty when the store could not be written and nothing was renamed
        std::string reason;
    };
    static const std::vector<KeptValue>& KeptAside();
    // Where the last Open kept the unreadable value of `key`; empty when it read fine or was never there.
    static std::string KeptAsideAs(const std::string& key);
    static bool WasUnreadable(const std::string& key);

    enum class Kind { None, Int, Float, String };
    static Kind KindOf(const std::string& key);
    // Moves a value of any kind to another key, replacing what that key held; false when `from` is absent.
    static bool RenameKey(const std::string& from, const std::string& to);

    static void SetString(const std::string& key, const std::string& value);
    // Stores the concatenation of the parts as the key's text. A long text is kept in the file in exactly
    // these parts, and a Save writes only those it was not given (the same object) last time, so a caller
    // that keeps its parts makes a Save of a few changed bytes cost a few bytes, however long the text.
    static void SetStringParts(const std::string& key, TextParts parts);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    // Grows each time keys may have left the store (a delete, a wipe, another file), so a cache of what
    // HasKey answered knows when it may be stale.
    static std::uint64_t Removals();
    // The keys deleted one at a time since Removals() read `since`, oldest first, so that such a cache can
    // drop only those; false when a wipe, another file or too many deletions came between.
    static bool KeysRemovedSince(std::uint64_t since, std::vector<std::string>& keys);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    // Every value in the store, by key.
    static std::vector<Entry> Entries();
    // The keys that begin with `prefix`, in key order.
    static std::vector<std::string> KeysStartingWith(const std::string& prefix);
    // Puts exactly these values in place of every stored one and saves them in one Save; `alongside` runs
    // just before that Save, so the table rows it queues are written with the values. On failure (with the
    // reason) the values before, in memory and on disk, are as they were, and the rows it queued are dropped.
    static bool ReplaceAll(const std::vector<Entry>& entries, std::string& error,
                           const std::function<void()>& alongside = {});

    // Writes every change since the last Save in one transaction. False (with a log line) when the disk
    // refused it; the values stay in memory and the next Save tries again. While a Hold is alive it only
    // notes that a Save is wanted (and answers true): the last Hold to end saves once.
    static bool Save();
    // Whether the last Save that tried to write was refused; false again once one reaches the disk.
    static bool SaveFailing();

    // Holds every Save back while alive, so one player action reaches the disk in one transaction however
    // many parts of the game save along the way.
    class Hold {
      public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    static bool Holding();

    // Copies the open file and its write-ahead log, as they are on disk, to "prefs.sqlite.broken-<time>"
    // (and its "-wal"), for a file that turned out to have lost Saves; the copy's path, empty on failure.
    static std::filesystem::path KeepCopyAside();
    // How many Saves the open file has taken over its life (0 with none open).
    static long long Generation();
    // The next Save counts on from at least `floor`.
    static void RaiseGeneration(long long floor);
    // Copies the open file as its last Save left it into `into` (in memory) and reads its values; callable
    // from any thread. False with the reason when no file is open or the copy fails.
    static bool CopyOfStore(PrefsDatabase& into, std::vector<Entry>& entries, std::string& error);

    // Tables of the game's own kept in the same file beside the values. The statements make what is missing
    // now (when a file is open) and after every Open; a failure is logged and the values work on.
    static void DeclareTables(const std::string& createSql);
    // A row-writing statement that the next Save runs in its own transaction, after the values, so the rows
    // reach the disk exactly with the values set before that Save. Dropped with the unsaved values by an
    // Open, and dropped (logged) when no file is open. A statement the file refuses is dropped with a log
    // line and the values are saved without it: the player's progress never waits on a side table.
    static void QueueWrite(SqlStatement statement);
    static std::size_t QueuedWrites();
    // Runs a statement that only reads the open file's tables, handing each row to onRow until it returns
    // false. False (with a log line) when no file is open or the statement fails or would write.
    static bool Query(const SqlStatement& query, const std::function<bool(const SqlRow&)>& onRow);

    // Called after each Save that wrote something, once it is on disk. Tests stop a process there to
    // see what a crash between two saves would leave; the game sets none.
    static void SetCommitObserver(std::function<void()> observer);
    // Called after each Save that wrote something (the backups take their copy from here).
    static void SetAfterSave(std::function<void()> hook);
    // Runs before the store closes or opens another folder, so work that writes beside it can finish.
    static void SetBeforeClose(std::function<void()> hook);
};

} // namespace engine
