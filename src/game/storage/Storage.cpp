#include "game/storage/Storage.h"
#include "game/common/Counter.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DocumentCheck.h"
#include "game/storage/InventoryParts.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/SaveTransfer.h"
#include "game/storage/StorageMainReader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

using engine::PlayerPrefs;

using Text = InventoryParts;

std::string FloatText(float value) {
    return engine::json::FloatToJson(value).dump();
}

// The text FloatText gives, without the JSON library for whole numbers and with the few other values a save
// holds (sticker positions) remembered, as a large save writes thousands of them.
void AppendFloat(std::string& out, float value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15f &&
        !(value == 0.0f && std::signbit(value))) {
        Text::AppendInt(out, static_cast<long long>(value));
        return;
    }
    static std::unordered_map<std::uint32_t, std::string> texts;
    auto bits = std::bit_cast<std::uint32_t>(value);
    auto it = texts.find(bits);
    if (it == texts.end()) {
        if (texts.size() >= 4096) texts.clear();
        it = texts.emplace(bits, FloatText(value)).first;
    }
    out += it->second;
}

// One customisation record as the document writes it.
void AppendCustom(std::string& out, const CustomData& d) {
    out += "{\"StorageId\":";
    Text::AppendInt(out, d.StorageId);
    out += ",\"CustomName\":";
    Text::AppendString(out, d.CustomName);
    out += ",\"StatTrak\":";
    Text::AppendInt(out, d.StatTrak);
    out += ",\"CustomElementData\":[";
    bool firstElement = true;
    for (const CustomElementData& e : d.CustomElementData) {
        if (!firstElement) out += ',';
        firstElement = false;
        out += "{\"itemId\":";
        Text::AppendInt(out, e.itemId);
        out += ",\"position\":{\"x\":";
        AppendFloat(out, e.position.x);
        out += ",\"y\":";
        AppendFloat(out, e.position.y);
        out += ",\"z\":";
        AppendFloat(out, e.position.z);
        out += "}}";
    }
    out += "]}";
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Whether two records are written as the same text.
bool SameRecord(const CustomData& a, const CustomData& b) {
    if (a.StorageId != b.StorageId || a.StatTrak != b.StatTrak || a.CustomName != b.CustomName ||
        a.CustomElementData.size() != b.CustomElementData.size())
        return false;
    for (std::size_t i = 0; i < a.CustomElementData.size(); ++i) {
        const CustomElementData& x = a.CustomElementData[i];
        const CustomElementData& y = b.CustomElementData[i];
        if (x.itemId != y.itemId || !SameBits(x.position.x, y.position.x) ||
            !SameBits(x.position.y, y.position.y) || !SameBits(x.position.z, y.position.z))
            return false;
    }
    return true;
}

// The customisation document as parts of runs of records. Records are changed in place by whoever holds them,
// so each save compares every run with the records it was last encoded from and encodes only those that
// differ: a comparison, not the formatting of thousands of numbers.
class CustomParts {
  public:
    engine::TextParts Parts(const std::vector<CustomData>& records) {
        std::unordered_map<int, std::size_t> byFirst;
        byFirst.reserve(runs_.size());
        for (std::size_t r = 0; r < runs_.size(); ++r)
            byFirst.emplace(runs_[r].records.front().StorageId, r);
        std::vector<Run> runs;
        engine::TextParts parts{head_};
        for (std::size_t start = 0; start < records.size();) {
            std::size_t end = start;
            while (end < records.size() && !EndsRun(records, start, end))
                ++end;
            end = std::min(end + 1, records.size());
            const bool comma = start > 0;
            Run run;
            if (auto found = byFirst.find(records[start].StorageId); found != byFirst.end()) {
                Run& old = runs_[found->second];
                if (old.text && old.leadingComma == comma && old.records.size() == end - start &&
                    std::equal(old.records.begin(), old.records.end(),
                               records.begin() + static_cast<long>(start), SameRecord))
                    run = std::move(old);
            }
            if (!run.text) {
                run.records.assign(records.begin() + static_cast<long>(start),
                                   records.begin() + static_cast<long>(end));
                std::string text;
                for (std::size_t i = start; i < end; ++i) {
                    if (i > 0) text += ',';
                    AppendCustom(text, records[i]);
                }
                run.text = std::make_shared<const std::string>(std::move(text));
                run.leadingComma = comma;
            }
            parts.push_back(run.text);
            runs.push_back(std::move(run));
            start = end;
        }
        parts.push_back(tail_);
        runs_ = std::move(runs);
        return parts;
    }

  private:
    struct Run {
        std::vector<CustomData> records;
        engine::TextPart text;
        bool leadingComma = false;
    };
    // A run ends after a record whose storage id a hash picks (about one in 64), or at 512 records.
    static bool EndsRun(const std::vector<CustomData>& records, std::size_t start, std::size_t at) {
        if (at - start + 1 >= 512) return true;
        std::uint64_t z = static_cast<std::uint32_t>(records[at].StorageId) * 0x9e3779b97f4a7c15ull;
        return ((z ^ (z >> 29)) & 0x3f) == 0x15;
    }

    std::vector<Run> runs_;
    engine::TextPart head_ = std::make_shared<const std::string>("{\"CustomDataItem\":[");
    engine::TextPart tail_ = std::make_shared<const std::string>("]}");
};

struct State {
    StorageMain _storage;
    CustomStorage _customStorage;
    int _points = 0;
    int _countOfOpenCases = 0;
    StorageLoadProblem problem = StorageLoadProblem::None;
    StorageRecovery recovery;
    int batchDepth = 0;
    bool savePending = false;
    // The largest storage id in use, or empty when it must be looked for again.
    std::optional<int> largestId;
    // The inventory document as the parts it is saved in: the balance, the runs of entries, the end.
    InventoryParts entryParts;
    engine::TextPart head;
    float headCoins = 0;
    engine::TextPart tail = std::make_shared<const std::string>("]}");
    CustomParts customParts;
    std::uint64_t revision = 0; // see Storage::Revision
    std::uint64_t loads = 0;
};

State& S() {
    static State state;
    return state;
}

// A key that names the kept document and when it was put aside, unique among the store's keys.
std::string AsideKey(const std::string& key, const char* why) {
    std::string base = key + "." + why + "-" + engine::Clock::FormatIso(engine::Clock::Now());
    std::string name = base;
    for (int n = 2; PlayerPrefs::HasKey(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool ReadDocument(std::string_view text, StorageMain& out, std::string& error) {
    return ReadStorageMain(text, out, error);
}
bool ReadDocument(std::string_view text, CustomStorage& out, std::string& error) {
    return ReadCustomStorage(text, out, error);
}

const char* KindName(PlayerPrefs::Kind kind) {
    switch (kind) {
    case PlayerPrefs::Kind::Int:
        return "an integer";
    case PlayerPrefs::Kind::Float:
        return "a float";
    default:
        return "text";
    }
}

// Whether the store holds something under the key, readable or not: a first launch has neither.
bool Stored(const char* key) {
    return PlayerPrefs::HasKey(key) || PlayerPrefs::WasUnreadable(key);
}

// Moves whatever the key holds to a key of its own, kind and bytes as they are; the name it is kept under, or
// the name the store itself already kept an unreadable value under.
std::string KeepAside(const char* key, const char* why) {
    if (!PlayerPrefs::HasKey(key)) return PlayerPrefs::KeptAsideAs(key);
    std::string aside = AsideKey(key, why);
    PlayerPrefs::RenameKey(key, aside);
    return aside;
}

// Reads the key as a document; false with the reason when it is absent, unreadable or of another kind.
template <class T> bool ReadStored(const char* key, T& out, std::string& error) {
    switch (PlayerPrefs::KindOf(key)) {
    case PlayerPrefs::Kind::String:
        return ReadDocument(PlayerPrefs::GetString(key), out, error);
    case PlayerPrefs::Kind::None:
        error = PlayerPrefs::WasUnreadable(key) ? "the store cannot read its value" : "it is missing";
        return false;
    default:
        error = std::string("it is stored as ") + KindName(PlayerPrefs::KindOf(key)) + ", not as text";
        return false;
    }
}

enum class DocOutcome { Read, Restored, Unreadable };

// Reads a stored document; when it is broken, keeps it aside and falls back to the start-up copy. Nothing
// that could not be read is ever overwritten: it is renamed first.
template <class T>
DocOutcome LoadDocument(const char* key, const char* backupKey, const char* label, const char* ifUnreadable,
                        T& out, std::vector<std::string>& keptKeys) {
    std::string error;
    if (ReadStored(key, out, error)) return DocOutcome::Read;

    std::string aside = KeepAside(key, "broken");
    if (!aside.empty()) keptKeys.push_back(aside);
    std::string copyState = "there is no copy of it";
    if (Stored(backupKey)) {
        std::string backupError;
        if (ReadStored(backupKey, out, backupError)) {
            PlayerPrefs::SetString(key, PlayerPrefs::GetString(backupKey));
            engine::Debug::LogError(std::string("The saved ") + label + " cannot be read (" + error +
                                    "); it is kept as \"" + aside +
                                    "\" and the copy from the last good start-up is restored");
            return DocOutcome::Restored;
        }
        // The copy is about to be replaced by the new save's; it holds older progress, so it is kept too.
        std::string backupAside = KeepAside(backupKey, "broken");
        if (!backupAside.empty()) keptKeys.push_back(backupAside);
        copyState = "its copy cannot be read either (" + backupError + "; kept as \"" + backupAside + "\")";
    }
    engine::Debug::LogError(std::string("The saved ") + label + " cannot be read (" + error + ") and " +
                            copyState + "; it is kept as \"" + aside + "\" and " + ifUnreadable);
    out = T{};
    return DocOutcome::Unreadable;
}

void CopyToBackup(const char* key, const char* backupKey) {
    if (PlayerPrefs::KindOf(key) != PlayerPrefs::Kind::String) return;
    // A copy of another kind is not ours to overwrite; it is kept beside the new one.
    if (PlayerPrefs::HasKey(backupKey) && PlayerPrefs::KindOf(backupKey) != PlayerPrefs::Kind::String) {
        std::string aside = KeepAside(backupKey, "broken");
        engine::Debug::LogWarning(std::string("The stored copy \"") + backupKey +
                                  "\" is not text; it is kept as \"" + aside + "\"");
    }
    std::string text = PlayerPrefs::GetString(key);
    if (!PlayerPrefs::HasKey(backupKey) || PlayerPrefs::GetString(backupKey) != text)
        PlayerPrefs::SetString(backupKey, text);
}

// A counter stored as another kind would read as 0 and then be written over; it is kept aside instead.
int ReadCounter(const char* key) {
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::KindOf(key) != PlayerPrefs::Kind::Int) {
        std::string aside = KeepAside(key, "broken");
        engine::Debug::LogError(std::string("The saved \"") + key + "\" is not an integer; it is kept as \"" +
                                aside + "\" and counts from 0");
        return 0;
    }
    return PlayerPrefs::GetInt(key, 0);
}

// Entries that repeat an earlier entry's storage id get fresh ones, so every tile names one entry; the first
// keeps its id and with it the customisation saved under that id.
bool GiveRepeatedIdsFreshOnes(std::vector<StorageItem>& items) {
    {
        // The ids this game gives run from 0 up, so a plain table answers for a save with none repeated.
        const std::size_t limit = 4 * items.size() + 1024;
        std::vector<bool> taken(limit, false);
        bool plain = true;
        for (const StorageItem& e : items) {
            auto id = static_cast<std::size_t>(e.storageId);
            if (e.storageId < 0 || id >= limit || taken[id]) {
                plain = false;
                break;
            }
            taken[id] = true;
        }
        if (plain) return false;
    }
    std::unordered_set<int> seen;
    std::vector<StorageItem*> repeats;
    long long largest = -1;
    for (StorageItem& e : items) {
        largest = std::max<long long>(largest, e.storageId);
        if (!seen.insert(e.storageId).second) repeats.push_back(&e);
    }
    if (repeats.empty()) return false;
    std::string moves;
    for (StorageItem* e : repeats) {
        int fresh = 0;
        if (largest < std::numeric_limits<int>::max()) {
            fresh = static_cast<int>(++largest);
        } else {
            while (seen.contains(fresh))
                ++fresh;
        }
        seen.insert(fresh);
        if (moves.size() < 200)
            moves +=
                (moves.empty() ? "" : ", ") + std::to_string(e->storageId) + " -> " + std::to_string(fresh);
        e->storageId = fresh;
    }
    engine::Debug::LogWarning("The saved inventory has " + std::to_string(repeats.size()) +
                              " entries whose storage id an earlier entry already has; they get new ids (" +
                              moves + (moves.size() >= 200 ? ", ..." : "") + ")");
    return true;
}

struct BackupSave {
    StorageMain storage;
    CustomStorage custom;
    std::optional<int> points, count;
};

// The documents and counters of a backup file, checked as a start-up checks the store.
bool ReadBackup(const save_file::Contents& c, BackupSave& out, std::string& error) {
    const PlayerPrefs::Value* main = save_file::Find(c, Storage::kStorageKey);
    const PlayerPrefs::Value* custom = save_file::Find(c, Storage::kAdditionalStorageKey);
    std::string why;
    if (!main || !std::holds_alternative<std::string>(*main) ||
        !ReadStorageMain(std::get<std::string>(*main), out.storage, why)) {
        error = "its inventory cannot be read" + (why.empty() ? std::string() : " (" + why + ")");
        return false;
    }
    if (custom && (!std::holds_alternative<std::string>(*custom) ||
                   !document_check::Read(std::get<std::string>(*custom), out.custom, why))) {
        error = "its customisations cannot be read" + (why.empty() ? std::string() : " (" + why + ")");
        return false;
    }
    for (auto [key, target] :
         {std::pair{Storage::kPointsKey, &out.points}, std::pair{Storage::kCountKey, &out.count}})
        if (const PlayerPrefs::Value* v = save_file::Find(c, key); v && std::holds_alternative<int>(*v))
            *target = std::get<int>(*v);
    return true;
}

// The newest rolling backup that reads, for a start-up that cannot read the save; each one passed over is
// logged. A whole save (every backup this version writes) is handed back in `whole` too.
bool NewestGoodBackup(BackupSave& out, std::string& made, save_file::Contents* whole = nullptr) {
    std::filesystem::path folder = SaveBackups::Folder();
    if (folder.empty()) return false;
    SaveBackups::Flush();
    for (const SaveBackups::Info& info : SaveBackups::List(folder)) {
        save_file::Contents contents;
        std::string error;
        if (SaveBackups::Load(info.file, contents, error) && ReadBackup(contents, out, error) &&
            (!SaveTransfer::IsWhole(contents) || SaveTransfer::CheckContents(contents, error))) {
            made = info.header.made;
            if (whole) *whole = SaveTransfer::IsWhole(contents) ? std::move(contents) : save_file::Contents{};
            return true;
        }
        engine::Debug::LogWarning("The backup " + info.file.filename().string() +
                                  " cannot be used: " + error);
        out = BackupSave{};
    }
    return false;
}

// Puts a backup's documents (and the counters the store lacks) in place, as if they had been read.
void TakeBackup(BackupSave& backup, bool countersToo) {
    State& s = S();
    s._storage = std::move(backup.storage);
    s.largestId.reset();
    s._customStorage = std::move(backup.custom);
    PlayerPrefs::SetString(Storage::kStorageKey, Storage::StorageJson(s._storage));
    PlayerPrefs::SetString(Storage::kAdditionalStorageKey, Storage::CustomStorageJson(s._customStorage));
    if (backup.points && (countersToo || !PlayerPrefs::HasKey(Storage::kPointsKey)))
        PlayerPrefs::SetInt(Storage::kPointsKey, *backup.points);
    if (backup.count && (countersToo || !PlayerPrefs::HasKey(Storage::kCountKey)))
        PlayerPrefs::SetInt(Storage::kCountKey, *backup.count);
}

} // namespace

void Storage::Init() {
    State& s = S();
    ++s.revision;
    ++s.loads;
    s.problem = StorageLoadProblem::None;
    s.recovery = StorageRecovery{};
    s.largestId.reset();
    s.entryParts.Reset();
    std::vector<std::string>& kept = s.recovery.keptKeys;
    bool flushNow = false;
    BackupSave backup;
    std::string backupMade;
    // Every save that reaches the disk is backed up (a few seconds later, or when the store closes).
    PlayerPrefs::SetAfterSave([] { SaveBackups::Due(); });

    // A store that lost its save, or lost saves its own backup holds, comes back whole from that backup.
    std::string lost;
    if (!Stored(kStorageKey)) {
        lost = PlayerPrefs::RecoveredFromBrokenFile() ? "the store file could not be read"
                                                      : "the store holds no save";
    } else if (PlayerPrefs::IsOpen()) {
        save_file::Header newest;
        if (SaveBackups::Newest(newest) && newest.generation > PlayerPrefs::Generation())
            lost = "the store has taken " + std::to_string(PlayerPrefs::Generation()) +
                   " saves but its newest backup was made after " + std::to_string(newest.generation) +
                   " (saves were lost, a damaged write-ahead log for one)";
    }
    save_file::Contents whole;
    if (!lost.empty() && PlayerPrefs::IsOpen() && NewestGoodBackup(backup, backupMade, &whole) &&
        !whole.prefs.empty() &&
        (!Stored(kStorageKey) || whole.header.generation > PlayerPrefs::Generation())) {
        std::filesystem::path keptAt;
        const bool keep = Stored(kStorageKey);
        if (keep) keptAt = PlayerPrefs::KeepCopyAside();
        std::string error;
        if ((!keep || !keptAt.empty()) && SaveTransfer::Apply(whole, error)) {
            engine::Debug::LogError(
                "The save is restored whole from the backup made at " + backupMade + ", as " + lost +
                (keptAt.empty() ? "" : "; the store as it was is kept as " + keptAt.filename().string()));
            s.problem = StorageLoadProblem::RestoredFromBackup;
            if (!keptAt.empty()) s.recovery.keptFile = keptAt;
        } else if (keep) {
            engine::Debug::LogError(
                "The store is behind its newest backup, but the backup cannot be put in its "
                "place (" +
                (keptAt.empty() ? std::string("the store cannot be kept aside") : error) +
                "); the store is read as it is");
        }
    }

    if (!Stored(kStorageKey)) {
        if (!lost.empty() && NewestGoodBackup(backup, backupMade)) {
            // An older backup holds the documents and counters only; they still hold the player's progress.
            TakeBackup(backup, false);
            engine::Debug::LogError("The save is restored from the backup made at " + backupMade +
                                    ", as the store file could not be read");
            s.problem = StorageLoadProblem::RestoredFromBackup;
        } else {
            InitializeNewStorage();
            // A store file that could not be read was moved aside; the player's progress is in it.
            if (PlayerPrefs::RecoveredFromBrokenFile()) s.problem = StorageLoadProblem::StartedNew;
        }
    } else {
        std::string mainError;
        DocOutcome main = DocOutcome::Read;
        bool fromBackupFile = false;
        if (!ReadStored(kStorageKey, s._storage, mainError)) {
            if (NewestGoodBackup(backup, backupMade)) {
                // The newest backup is newer than the start-up copy; the customisations saved with it come
                // too.
                std::string aside = KeepAside(kStorageKey, "broken");
                if (!aside.empty()) kept.push_back(aside);
                if (PlayerPrefs::HasKey(kAdditionalStorageKey))
                    kept.push_back(KeepAside(kAdditionalStorageKey, "aside"));
                TakeBackup(backup, false);
                engine::Debug::LogError("The saved inventory cannot be read (" + mainError +
                                        "); it is kept as \"" + aside + "\" and the backup made at " +
                                        backupMade + " is restored");
                main = DocOutcome::Restored;
                fromBackupFile = true;
            } else {
                main = LoadDocument(kStorageKey, kStorageBackupKey, "inventory", "a new save is started",
                                    s._storage, kept);
            }
        }
        if (main == DocOutcome::Unreadable) {
            // The customisations belong to the lost inventory's entries: keep them with it, not on the new
            // one.
            if (PlayerPrefs::HasKey(kAdditionalStorageKey))
                kept.push_back(KeepAside(kAdditionalStorageKey, "aside"));
            InitializeNewStorage();
            s.problem = StorageLoadProblem::StartedNew;
        } else {
            bool restored = main == DocOutcome::Restored;
            if (restored && !fromBackupFile &&
                PlayerPrefs::KindOf(kAdditionalStorageBackupKey) == PlayerPrefs::Kind::String) {
                // The restored inventory goes with the customisations saved beside it, not with newer ones.
                if (PlayerPrefs::HasKey(kAdditionalStorageKey))
                    kept.push_back(KeepAside(kAdditionalStorageKey, "aside"));
                PlayerPrefs::SetString(kAdditionalStorageKey,
                                       PlayerPrefs::GetString(kAdditionalStorageBackupKey));
            }
            DocOutcome custom = DocOutcome::Read;
            if (fromBackupFile) {
                // Read with the inventory, from the same file.
            } else if (Stored(kAdditionalStorageKey)) {
                custom = LoadDocument(kAdditionalStorageKey, kAdditionalStorageBackupKey, "customisations",
                                      "the customisations start empty", s._customStorage, kept);
            } else {
                s._customStorage = CustomStorage{};
            }
            if (restored || custom == DocOutcome::Restored)
                s.problem = StorageLoadProblem::RestoredFromBackup;
            if (custom == DocOutcome::Unreadable) {
                s.problem = StorageLoadProblem::CustomisationsReset;
                PlayerPrefs::SetString(kAdditionalStorageKey, CustomStorageJson(s._customStorage));
            }
            flushNow = s.problem != StorageLoadProblem::None;
            if (GiveRepeatedIdsFreshOnes(s._storage.storageItems)) {
                PlayerPrefs::SetString(kStorageKey, StorageJson(s._storage));
                flushNow = true;
            }
            if (s._storage.coins < 0)
                engine::Debug::LogWarning("The saved balance is negative (" + FloatText(s._storage.coins) +
                                          "); it is kept as it is, and purchases wait until it is positive");
        }
    }

    s._points = ReadCounter(kPointsKey);
    s._countOfOpenCases = ReadCounter(kCountKey);
    CopyToBackup(kStorageKey, kStorageBackupKey);
    CopyToBackup(kAdditionalStorageKey, kAdditionalStorageBackupKey);
    s.recovery.problem = s.problem;
    if (s.problem == StorageLoadProblem::RestoredFromBackup) s.recovery.restoredMade = backupMade;
    if (PlayerPrefs::RecoveredFromBrokenFile()) s.recovery.keptFile = PlayerPrefs::BrokenFileMovedTo();
    if (s.problem == StorageLoadProblem::StartedNew) s.recovery.restoredMade.clear();
    std::erase(kept, std::string());
    // A recovery is taken to disk at once, so the kept-aside document and the repair survive a crash.
    bool saved = true;
    if (flushNow || !kept.empty() || s.problem != StorageLoadProblem::None) saved = PlayerPrefs::Save();
    // The state this start-up begins from is a backup too (the writer skips it when it is the newest
    // already).
    if (saved) SaveBackups::Due();
}

void Storage::InitializeNewStorage() {
    State& s = S();
    ++s.loads;
    s._storage = StorageMain{};
    s.entryParts.Reset();
    s.largestId.reset();
    s._storage.coins = 2000;
    s._customStorage = CustomStorage{};
    AddItem(ItemType::Gift, "");
}

float Storage::Coins() {
    return S()._storage.coins;
}
int Storage::Points() {
    return S()._points;
}
int Storage::CountOfOpenCases() {
    return S()._countOfOpenCases;
}
const StorageMain& Storage::GetStorage() {
    return S()._storage;
}
CustomStorage& Storage::GetCustomStorage() {
    return S()._customStorage;
}
StorageLoadProblem Storage::LoadProblem() {
    return S().problem;
}
const StorageRecovery& Storage::Recovery() {
    return S().recovery;
}

int Storage::AddItem(ItemType itemType, std::string_view id) {
    auto& items = S()._storage.storageItems;
    std::optional<int>& largestId = S().largestId;
    int storageId = 0;
    if (!items.empty()) {
        // One more than the largest id in use: the last entry's on every save this game wrote.
        if (!largestId)
            largestId =
                std::max_element(items.begin(), items.end(), [](const StorageItem& a, const StorageItem& b) {
                    return a.storageId < b.storageId;
                })->storageId;
        int largest = *largestId;
        if (largest < std::numeric_limits<int>::max()) {
            storageId = std::max(largest + 1, 0);
        } else {
            // Only a damaged save gets here; the id must still name this entry alone.
            std::vector<int> used;
            for (const StorageItem& e : items)
                if (e.storageId >= 0) used.push_back(e.storageId);
            std::sort(used.begin(), used.end());
            for (int u : used)
                if (u == storageId) ++storageId;
            engine::Debug::LogWarning("An inventory entry has the storage id " + std::to_string(largest) +
                                      ", the largest there is; the new entry takes the free id " +
                                      std::to_string(storageId));
        }
    }
    items.push_back(StorageItem{itemType, std::string(id), storageId});
    S().entryParts.Appended(items);
    largestId = items.size() == 1 ? storageId : std::max(*largestId, storageId);
    Save();
    return storageId;
}

bool Storage::RemoveEntry(int storageId) {
    auto& items = S()._storage.storageItems;
    if (items.empty()) return false;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const StorageItem& e) { return e.storageId == storageId; });
    if (it == items.end()) return false;
    if (S().largestId == it->storageId) S().largestId.reset();
    S().entryParts.Removed({static_cast<std::size_t>(it - items.begin())});
    items.erase(it);
    auto& customs = S()._customStorage.CustomDataItem;
    auto c = std::find_if(customs.begin(), customs.end(),
                          [&](const CustomData& d) { return d.StorageId == storageId; });
    if (c != customs.end()) customs.erase(c);
    return true;
}

void Storage::RemoveItem(int storageId) {
    if (RemoveEntry(storageId)) Save();
}

void Storage::RemoveItems(const std::vector<int>& storageIds) {
    if (storageIds.empty()) return;
    // One pass over each list, with the outcome of removing the ids one by one: each requested id takes the
    // first remaining entry with it, and each entry taken takes the first remaining record with its id.
    std::unordered_map<int, int> wanted;
    for (int id : storageIds)
        ++wanted[id];
    std::unordered_map<int, int> taken;
    std::vector<std::size_t> places;
    std::size_t place = 0;
    std::erase_if(S()._storage.storageItems, [&](const StorageItem& e) {
        const std::size_t at = place++;
        auto it = wanted.find(e.storageId);
        if (it == wanted.end() || it->second == 0) return false;
        --it->second;
        ++taken[e.storageId];
        places.push_back(at);
        if (S().largestId == e.storageId) S().largestId.reset();
        return true;
    });
    if (taken.empty()) return;
    S().entryParts.Removed(places);
    std::erase_if(S()._customStorage.CustomDataItem, [&](const CustomData& d) {
        auto it = taken.find(d.StorageId);
        if (it == taken.end() || it->second == 0) return false;
        --it->second;
        return true;
    });
    Save();
}

CustomData& Storage::AddCustom(int storageId) {
    auto& customs = S()._customStorage.CustomDataItem;
    auto find = [&] {
        return std::find_if(customs.begin(), customs.end(),
                            [&](const CustomData& d) { return d.StorageId == storageId; });
    };
    auto it = find();
    if (it == customs.end()) {
        CustomData record;
        record.StorageId = storageId;
        customs.push_back(std::move(record));
        Save();
        it = customs.end() - 1;
    }
    return *it;
}

namespace {

// An amount that is not a number, or a balance that would leave the range of numbers, would be written as 0.
bool Payable(float amount, const char* operation) {
    float coins = S()._storage.coins;
    float after = coins + amount;
    if (std::isfinite(amount) && std::isfinite(after)) return true;
    engine::Debug::LogError(std::string("Storage: ") + operation + " refuses the amount " +
                            FloatText(amount) + " at a balance of " + FloatText(coins) +
                            "; the balance is unchanged");
    return false;
}

void WarnIfNegative(const char* operation) {
    float coins = S()._storage.coins;
    if (coins < 0)
        engine::Debug::LogWarning(std::string("Storage: ") + operation + " leaves a negative balance (" +
                                  FloatText(coins) + ")");
}

} // namespace

void Storage::AddMoney(float amount) {
    if (!Payable(amount, "AddMoney")) return;
    S()._storage.coins += amount;
    WarnIfNegative("AddMoney");
    Save();
}

void Storage::RemoveMoney(float amount) {
    // A charge never pays the player, whatever price a damaged catalogue gives.
    if (!(amount >= 0) || !std::isfinite(amount)) {
        engine::Debug::LogError("Storage: RemoveMoney refuses the amount " + FloatText(amount) +
                                ": a charge is never negative; the balance is unchanged");
        return;
    }
    float& coins = S()._storage.coins;
    coins -= amount;
    if (coins <= 0) coins = 0;
    Save();
}

void Storage::AddPoints(int count) {
    S()._points = CountUp(S()._points, count);
    PlayerPrefs::SetInt(kPointsKey, S()._points);
}

void Storage::AddCountCases(int count) {
    S()._countOfOpenCases = CountUp(S()._countOfOpenCases, count);
    PlayerPrefs::SetInt(kCountKey, S()._countOfOpenCases);
}

std::uint64_t Storage::Revision() {
    return S().revision;
}

std::uint64_t Storage::Loads() {
    return S().loads;
}

void Storage::Save() {
    ++S().revision;
    if (S().batchDepth > 0) {
        S().savePending = true;
        return;
    }
    WriteNow();
}

engine::TextParts Storage::StorageParts() {
    State& s = S();
    if (!s.head ||
        std::bit_cast<std::uint32_t>(s.headCoins) != std::bit_cast<std::uint32_t>(s._storage.coins)) {
        std::string head = "{\"coins\":";
        AppendFloat(head, s._storage.coins);
        head += ",\"storageItems\":[";
        s.head = std::make_shared<const std::string>(std::move(head));
        s.headCoins = s._storage.coins;
    }
    engine::TextParts parts;
    parts.reserve(2 + s._storage.storageItems.size() / 128);
    parts.push_back(s.head);
    s.entryParts.AppendParts(s._storage.storageItems, parts);
    parts.push_back(s.tail);
    return parts;
}

void Storage::WriteNow() {
    // Only the runs of entries that changed are encoded again; the store writes only the parts it lacks.
    PlayerPrefs::SetStringParts(kStorageKey, StorageParts());
    PlayerPrefs::SetStringParts(kAdditionalStorageKey,
                                S().customParts.Parts(S()._customStorage.CustomDataItem));
    // A save that reaches the disk is backed up from the store itself (SaveBackups::Due).
    PlayerPrefs::Save();
}

std::vector<SaveBackups::Info> Storage::Backups() {
    std::filesystem::path folder = SaveBackups::Folder();
    if (folder.empty()) return {};
    SaveBackups::Flush();
    return SaveBackups::List(folder);
}

bool Storage::RestoreBackup(const std::filesystem::path& file, std::string& error) {
    SaveBackups::Flush();
    save_file::Contents contents;
    BackupSave backup;
    // Apply checks the rest of a whole save before it changes anything.
    if (!SaveBackups::Load(file, contents, error) || !ReadBackup(contents, backup, error)) {
        engine::Debug::LogWarning("Storage: the backup " + file.filename().string() +
                                  " is not restored: " + error);
        return false;
    }
    // The save being replaced becomes the newest backup first, so a restore can itself be undone.
    Save();
    PlayerPrefs::Save();
    SaveBackups::Flush();
    if (!SaveTransfer::Apply(contents, error)) {
        engine::Debug::LogWarning("Storage: the backup " + file.filename().string() +
                                  " is not restored: the store refused it (" + error + ")");
        return false;
    }
    // The restored save becomes the newest backup as the writer gets to it (Init offers it).
    Init();
    engine::Debug::Log(
        "Storage: the backup made at " + contents.header.made + " is restored (" +
        (SaveTransfer::IsWhole(contents) ? "the whole save, " : "its documents and counters, ") +
        std::to_string(S()._storage.storageItems.size()) + " entries)");
    return true;
}

Storage::Batch::Batch() {
    ++S().batchDepth;
}
// The Hold member ends after this body: the documents join whatever else the action changed, in one Save.

Storage::Batch::~Batch() {
    State& s = S();
    if (--s.batchDepth == 0 && s.savePending) {
        s.savePending = false;
        WriteNow();
    }
}

std::string Storage::StorageJson(const StorageMain& storage) {
    std::string out;
    out.reserve(40 + storage.storageItems.size() * 48);
    out += "{\"coins\":";
    AppendFloat(out, storage.coins);
    out += ",\"storageItems\":[";
    bool first = true;
    for (const StorageItem& e : storage.storageItems) {
        if (!first) out += ',';
        first = false;
        Text::AppendEntry(out, e);
    }
    out += "]}";
    return out;
}

std::string Storage::CustomStorageJson(const CustomStorage& customStorage) {
    std::string out = "{\"CustomDataItem\":[";
    bool first = true;
    for (const CustomData& d : customStorage.CustomDataItem) {
        if (!first) out += ',';
        first = false;
        AppendCustom(out, d);
    }
    out += "]}";
    return out;
}
