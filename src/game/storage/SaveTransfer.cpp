/*
 * Turns the store into one save_file::Contents and puts such contents back in its place. Going
 * out, Export brings the store up to date and copies it, and WholeSave joins the copy's
 * preferences and history rows, which are then written as one file. Coming in, Check loads and
 * validates a file, Import exports the current save as a way back, and Apply replaces the stored
 * data. A table named "history" marks contents as a whole save, and decides whether Apply replaces
 * everything or only the two documents and two counters. The helpers keep no state between calls;
 * what they share is the store behind PlayerPrefs.
 */
#include "game/storage/SaveTransfer.h"

#include "engine/core/Debug.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "game/storage/DocumentCheck.h"
#include "game/storage/DropHistory.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/Storage.h"
#include "game/storage/StorageMainReader.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

constexpr const char* kHistory = "history";
// The order is part of the file format: a row is an array without names, so cell 5 is coinsBefore
// only because of its place here. The SELECT in ReadHistory and the indices in ParseHistory must
// follow the same order, and a change to this list makes ParseHistory refuse files written before
// it.
const std::vector<std::string> kHistoryColumns = {"id",     "time",        "source",     "container",
                                                  "result", "coinsBefore", "coinsAfter", "value",
                                                  "knife",  "giftIndex"};

std::string HistoryColumns() {
    return engine::json::Json(kHistoryColumns).dump();
}

// The history rows of a copy of the store; a store that never held a history gives an empty one.
bool ReadHistory(engine::PrefsDatabase& copy, save_file::Table& t, std::string& error) {
    // Set before the queries, so a store without the table still yields a named, empty history and
    // the result counts as a whole save.
    t = save_file::Table{kHistory, HistoryColumns(), {}};
    bool exists = false;
    // The schema is asked first because selecting from a table that does not exist is an SQL
    // error, which could not be told from a store that fails to read.
    if (!copy.Query(
            {"SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'history'", {}},
            [&](const engine::SqlRow& row) {
                exists = !row.empty() && engine::SqlInt(row[0]) > 0;
                return false;
            },
            error))
        return false;
    if (!exists) return true;
    // A fixed order makes an unchanged history give the same row lines each time, and so the same
    // text to hash.
    return copy.Query(
        {"SELECT id, time, source, container, result, coins_before, coins_after, value, knife, gift_index"
         " FROM history ORDER BY id",
         {}},
        [&](const engine::SqlRow& c) {
            if (c.size() < 10) return true;
            // The cells follow kHistoryColumns. The knife flag is compared with 0 to become a JSON
            // boolean, as ParseHistory refuses a number there.
            engine::json::Json row = {engine::SqlInt(c[0]),      engine::SqlText(c[1]),
                                      engine::SqlText(c[2]),     engine::SqlText(c[3]),
                                      engine::SqlText(c[4]),     engine::SqlReal(c[5]),
                                      engine::SqlReal(c[6]),     engine::SqlReal(c[7]),
                                      engine::SqlInt(c[8]) != 0, static_cast<int>(engine::SqlInt(c[9], -1))};
            // By default dump throws on text that is not valid UTF-8; with replace, a damaged name
            // gets substitute characters and the rest of the history is still written.
            t.rows.push_back(row.dump(-1, ' ', false, engine::json::Json::error_handler_t::replace));
            return true;
        },
        error);
}

// Each row must read as a history row; false with the reason otherwise.
bool ParseHistory(const save_file::Table& t, std::vector<DropHistory::Row>& rows, std::string& error) {
    // Compared as text, so the same names in another order are refused too. This is what lets the
    // cells below be read by position.
    if (t.columns != HistoryColumns()) {
        error = "its history has columns this version does not know";
        return false;
    }
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        // With exceptions off, malformed text gives a discarded value that is not an array, so it
        // ends in the same refusal as a row of the wrong shape. The size is tested before any cell
        // is indexed.
        engine::json::Json j = engine::json::Json::parse(t.rows[i], nullptr, false);
        bool ok = j.is_array() && j.size() == kHistoryColumns.size() && j[0].is_number_integer() &&
                  j[1].is_string() && j[2].is_string() && j[3].is_string() && j[4].is_string() &&
                  j[5].is_number() && j[6].is_number() && j[7].is_number() && j[8].is_boolean() &&
                  j[9].is_number_integer();
        if (!ok) {
            error = "its history row " + std::to_string(i + 1) + " cannot be read";
            return false;
        }
        DropHistory::Row r;
        r.id = j[0].get<long long>();
        r.time = j[1].get<std::string>();
        r.source = j[2].get<std::string>();
        r.container = j[3].get<std::string>();
        r.result = j[4].get<std::string>();
        r.coinsBefore = j[5].get<double>();
        r.coinsAfter = j[6].get<double>();
        r.value = j[7].get<double>();
        r.knife = j[8].get<bool>();
        r.giftIndex = j[9].get<int>();
        // Rows are added to what the caller passed, and those before a bad row stay there on
        // failure, so the caller must not use them after false.
        rows.push_back(std::move(r));
    }
    return true;
}

// The save documents and counters must be what this game reads, or the import would start the player over.
bool CheckPrefs(const save_file::Contents& c, std::string& error) {
    const PlayerPrefs::Value* main = save_file::Find(c, Storage::kStorageKey);
    if (!main) {
        error = "it holds no inventory";
        return false;
    }
    StorageMain storage;
    std::string why;
    // The kind is tested before std::get, which throws on another one. In that case `why` stays
    // empty and the message goes without its brackets.
    if (!std::holds_alternative<std::string>(*main) ||
        !ReadStorageMain(std::get<std::string>(*main), storage, why)) {
        error = "its inventory cannot be read" + (why.empty() ? std::string() : " (" + why + ")");
        return false;
    }
    // Customisations may be absent, but a document that is present must read. The parsed objects
    // are dropped; only whether they read matters here.
    if (const PlayerPrefs::Value* custom = save_file::Find(c, Storage::kAdditionalStorageKey)) {
        CustomStorage customStorage;
        if (!std::holds_alternative<std::string>(*custom) ||
            !document_check::Read(std::get<std::string>(*custom), customStorage, why)) {
            error = "its customisations cannot be read" + (why.empty() ? std::string() : " (" + why + ")");
            return false;
        }
    }
    // A missing counter passes. One of another kind would be set aside by Storage::Init and
    // counted from 0, so it is refused here.
    for (const char* key : {Storage::kPointsKey, Storage::kCountKey}) {
        const PlayerPrefs::Value* v = save_file::Find(c, key);
        if (v && !std::holds_alternative<int>(*v)) {
            error = std::string("its \"") + key + "\" is not a whole number";
            return false;
        }
    }
    // The views borrow the keys inside c.prefs, which outlives the set and does not change
    // meanwhile.
    std::set<std::string_view> keys;
    for (const auto& p : c.prefs)
        if (!keys.insert(p.key).second) {
            error = "it holds the preference \"" + p.key + "\" twice";
            return false;
        }
    return true;
}

bool WriteFile(const fs::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    return engine::WriteFileAtomically(file, bytes, error);
}

// The documents and counters of an older backup, in place of the current ones; the rest stays.
bool ApplyDocuments(const save_file::Contents& c, std::string& error) {
    // ReplaceAll takes the full set of preferences, so the current ones are the starting point. If
    // the store holds a volume setting and the inventory, and the backup an inventory and a case
    // count, the result is the old volume, the backup's inventory and the added count.
    std::vector<PlayerPrefs::Entry> entries = PlayerPrefs::Entries();
    auto put = [&](const PlayerPrefs::Entry& e) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& x) { return x.key == e.key; });
        if (it != entries.end())
            it->value = e.value;
        else
            entries.push_back(e);
    };
    for (const auto& p : c.prefs)
        if (p.key == Storage::kStorageKey || p.key == Storage::kAdditionalStorageKey ||
            p.key == Storage::kPointsKey || p.key == Storage::kCountKey)
            put(p);
    return PlayerPrefs::ReplaceAll(entries, error);
}

} // namespace

fs::path SaveTransfer::ExportFolder() {
    fs::path data = PlayerPrefs::Folder();
    // An empty path is passed on as it is: joined with "exports" it would name a folder relative
    // to the working directory.
    return data.empty() ? data : data / "exports";
}

std::vector<SaveBackups::Info> SaveTransfer::Exports() {
    std::vector<SaveBackups::Info> found;
    fs::path folder = ExportFolder();
    std::error_code ec;
    if (folder.empty()) return found;
    // With the error code, a folder that does not exist yet gives an end iterator instead of an
    // exception, and the list is empty.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != save_file::kExtension) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string start(512, '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        // A file shorter than 512 bytes ends the read early; gcount still tells how much came, and
        // the cut removes the zero bytes after it.
        start.resize(static_cast<std::size_t>(in.gcount()));
        SaveBackups::Info info{entry.path(), {}, false};
        std::string error;
        if (save_file::ReadHeader(start, info.header, error)) found.push_back(std::move(info));
    }
    // ISO times have a fixed width, so comparing them as text orders them by time:
    // "2026-12-23T10:00:00" comes before "2026-12-23T09:59:59" in this list. The file name settles
    // equal times.
    std::sort(found.begin(), found.end(), [](const SaveBackups::Info& a, const SaveBackups::Info& b) {
        if (a.header.made != b.header.made) return a.header.made > b.header.made;
        return a.file.filename() > b.file.filename();
    });
    return found;
}

std::string SaveTransfer::ExportName(const char* prefix) {
    std::string at = engine::Clock::FormatIso(engine::Clock::Now()); // 2026-12-23T10:00:00
    // Takes the date, then hour, minute and second without their colons, which Windows does not
    // allow in file names: "2026-12-23" and "100000". Two names made within one second are equal,
    // which Import allows for.
    std::string stamp = at.substr(0, 10) + "-" + at.substr(11, 2) + at.substr(14, 2) + at.substr(17, 2);
    return std::string(prefix) + "-" + stamp + save_file::kExtension;
}

// Copy and entries must come from the same CopyOfStore call, or history and preferences would show
// different moments. The result is built aside and moved to `out` last, so a failure leaves `out`
// as it was. Sequence and generation stay 0; a caller that needs them sets them afterwards.
bool SaveTransfer::WholeSave(engine::PrefsDatabase& copy, std::vector<PlayerPrefs::Entry> entries,
                             const char* what, save_file::Contents& out, std::string& error) {
    save_file::Contents contents;
    contents.header.what = what;
    contents.header.made = engine::Clock::FormatIso(engine::Clock::Now());
    // The figures a list of saves shows are those of the document the file holds; a save whose inventory
    // does not read is no save to keep.
    auto main = std::find_if(entries.begin(), entries.end(),
                             [](const PlayerPrefs::Entry& e) { return e.key == Storage::kStorageKey; });
    StorageMain storage;
    std::string why;
    if (main == entries.end() || !std::holds_alternative<std::string>(main->value) ||
        !ReadStorageMain(std::get<std::string>(main->value), storage, why)) {
        error = "its inventory cannot be read" + (why.empty() ? std::string() : " (" + why + ")");
        return false;
    }
    contents.header.coins = storage.coins;
    contents.header.items = static_cast<long long>(storage.storageItems.size());
    // Moved only now, because `main` points into entries and was needed for the check above.
    contents.prefs = std::move(entries);
    save_file::Table history;
    if (!ReadHistory(copy, history, error)) {
        error = "its history cannot be read (" + error + ")";
        return false;
    }
    // Added even when it has no rows, since IsWhole looks for the table and not for its content.
    contents.tables.push_back(std::move(history));
    out = std::move(contents);
    return true;
}

// Call this outside a Storage::Batch: inside one, Storage::Save only notes that a save is pending,
// and the copy would lack the latest changes.
bool SaveTransfer::Export(const fs::path& file, std::string& error) {
    if (file.empty()) {
        error = "no file was named";
        return false;
    }
    // What is written is what is saved: the state in memory goes to the store first.
    Storage::Save();
    // Storage::Save returns nothing, so this second call is what tells whether the store took the
    // state.
    if (!PlayerPrefs::Save()) {
        error = "the save cannot be written to the store first";
        return false;
    }
    engine::PrefsDatabase copy;
    std::vector<PlayerPrefs::Entry> entries;
    save_file::Contents contents;
    if (!PlayerPrefs::CopyOfStore(copy, entries, error) ||
        !WholeSave(copy, std::move(entries), "export", contents, error))
        return false;
    if (!WriteFile(file, save_file::Write(contents), error)) return false;
    engine::Debug::Log("SaveTransfer: the save was exported to " + file.string() + " (" +
                       std::to_string(contents.prefs.size()) + " preferences)");
    return true;
}

// An unknown table is refused, not skipped, so an import cannot silently lose part of a save.
// Contents without tables pass, as older backups have none.
bool SaveTransfer::CheckContents(const save_file::Contents& contents, std::string& error) {
    if (!CheckPrefs(contents, error)) return false;
    for (const save_file::Table& t : contents.tables) {
        std::vector<DropHistory::Row> rows;
        if (t.name != kHistory) {
            error = "it holds a table this version does not know (\"" + t.name + "\")";
            return false;
        }
        if (!ParseHistory(t, rows, error)) return false;
    }
    return true;
}

bool SaveTransfer::Check(const fs::path& file, save_file::Contents& out, std::string& error) {
    save_file::Contents contents;
    if (!SaveBackups::Load(file, contents, error) || !CheckContents(contents, error)) return false;
    out = std::move(contents);
    return true;
}

bool SaveTransfer::IsWhole(const save_file::Contents& contents) {
    // An empty history counts too. Import relies on this: with an empty table added, Apply
    // replaces all preferences and clears the history.
    return std::any_of(contents.tables.begin(), contents.tables.end(),
                       [](const save_file::Table& t) { return t.name == kHistory; });
}

bool SaveTransfer::Apply(const save_file::Contents& contents, std::string& error) {
    // Checked here as well, so nothing is replaced by contents that would not read back.
    if (!CheckPrefs(contents, error)) return false;
    if (!IsWhole(contents)) return ApplyDocuments(contents, error);
    // The history goes with the preferences, in the same save.
    std::vector<DropHistory::Row> history;
    // Every table is parsed before the store is touched, so a bad last row still leaves the save
    // unchanged.
    for (const save_file::Table& t : contents.tables) {
        if (t.name != kHistory) {
            error = "it holds a table this version does not know (\"" + t.name + "\")";
            return false;
        }
        if (!ParseHistory(t, history, error)) return false;
    }
    // The store goes on counting its saves from the newer of the two.
    PlayerPrefs::RaiseGeneration(contents.header.generation);
    // The lambda borrows the local `history`, so it must run before ReplaceAll returns. The count
    // raised above matters to Storage::Init, which takes a newest backup of a higher generation
    // than the store's as a sign of lost saves.
    return PlayerPrefs::ReplaceAll(contents.prefs, error, [&] { DropHistory::ReplaceAll(history); });
}

bool SaveTransfer::Import(const fs::path& file, std::string& error) {
    save_file::Contents contents;
    if (!Check(file, contents, error)) {
        engine::Debug::LogWarning("SaveTransfer: " + file.string() + " is not imported: " + error);
        return false;
    }
    // The save being replaced stays within reach, whole.
    fs::path keep = ExportFolder();
    // Without a data folder there is no place for the copy, and the import goes on without one.
    if (!keep.empty()) {
        const std::string name = ExportName("before-import");
        const std::string stem = name.substr(0, name.size() - std::string_view(save_file::kExtension).size());
        keep /= name;
        // A second import within the same second gets "-2" before the extension, the next "-3", so
        // a save kept earlier is not written over.
        for (int n = 2; fs::exists(keep); ++n)
            keep.replace_filename(stem + "-" + std::to_string(n) + save_file::kExtension);
        std::string keepError;
        // No copy, no import: the current save is still untouched at this point. A refusal by
        // Apply further down leaves the copy in the exports folder.
        if (!Export(keep, keepError)) {
            error = "the current save could not be kept first (" + keepError + ")";
            engine::Debug::LogWarning("SaveTransfer: " + file.string() + " is not imported: " + error);
            return false;
        }
    }
    // An export from an older version may hold no history; it is a whole save all the same.
    if (!IsWhole(contents)) contents.tables.push_back({kHistory, HistoryColumns(), {}});
    if (!Apply(contents, error)) {
        error = "the store refused it (" + error + ")";
        engine::Debug::LogWarning("SaveTransfer: " + file.string() + " is not imported: " + error);
        return false;
    }
    engine::Debug::Log("SaveTransfer: " + file.string() + " was imported (" +
                       std::to_string(contents.prefs.size()) +
                       " preferences); the save it replaced is kept as " + keep.string());
    // Storage's memory still holds the old save here. Storage::Init must run before anything calls
    // Storage::Save, which would write the old inventory over the imported one.
    return true;
}
