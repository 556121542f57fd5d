#include "game/storage/Storage.h"
#include "game/common/Counter.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DocumentCheck.h"
#include "game/storage/StorageMainReader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace {

using engine::PlayerPrefs;

struct State {
    StorageMain _storage;
    CustomStorage _customStorage;
    int _points = 0;
    int _countOfOpenCases = 0;
    StorageLoadProblem problem = StorageLoadProblem::None;
    int batchDepth = 0;
    bool savePending = false;
};

State& S() {
    static State state;
    return state;
}

void AppendInt(std::string& out, long long value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

void AppendFloat(std::string& out, float value) {
    out += engine::json::FloatToJson(value).dump();
}

// Plain printable ASCII goes straight through; anything else is escaped by the JSON library itself (with
// invalid UTF-8 replaced, so no text can make the save unwritable).
void AppendString(std::string& out, const std::string& text) {
    bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += engine::json::Json(text).dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
    }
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
    return document_check::Read(text, out, error);
}

enum class DocOutcome { Read, Restored, Unreadable };

// Reads a stored document; when it is broken, keeps it aside and falls back to the start-up copy.
template <class T>
DocOutcome LoadDocument(const char* key, const char* backupKey, const char* label, const char* ifUnreadable,
                        T& out) {
    std::string text = PlayerPrefs::GetString(key);
    std::string error;
    if (ReadDocument(text, out, error)) return DocOutcome::Read;

    std::string aside = AsideKey(key, "broken");
    PlayerPrefs::SetString(aside, text);
    std::string copyState = "there is no copy of it";
    if (PlayerPrefs::HasKey(backupKey)) {
        std::string backup = PlayerPrefs::GetString(backupKey);
        std::string backupError;
        if (ReadDocument(backup, out, backupError)) {
            PlayerPrefs::SetString(key, backup);
            engine::Debug::LogError(std::string("The saved ") + label + " cannot be read (" + error +
                                    "); it is kept as \"" + aside +
                                    "\" and the copy from the last good start-up is restored");
            return DocOutcome::Restored;
        }
        // The copy is about to be replaced by the new save's; it holds older progress, so it is kept too.
        std::string backupAside = AsideKey(backupKey, "broken");
        PlayerPrefs::SetString(backupAside, backup);
        copyState = "its copy cannot be read either (" + backupError + "; kept as \"" + backupAside + "\")";
    }
    engine::Debug::LogError(std::string("The saved ") + label + " cannot be read (" + error + ") and " +
                            copyState + "; it is kept as \"" + aside + "\" and " + ifUnreadable);
    out = T{};
    return DocOutcome::Unreadable;
}

void CopyToBackup(const char* key, const char* backupKey) {
    if (!PlayerPrefs::HasKey(key)) return;
    std::string text = PlayerPrefs::GetString(key);
    if (!PlayerPrefs::HasKey(backupKey) || PlayerPrefs::GetString(backupKey) != text)
        PlayerPrefs::SetString(backupKey, text);
}

} // namespace

void Storage::Init() {
    State& s = S();
    s.problem = StorageLoadProblem::None;
    bool flushNow = false;

    if (!PlayerPrefs::HasKey(kStorageKey)) {
        InitializeNewStorage();
    } else {
        DocOutcome main =
            LoadDocument(kStorageKey, kStorageBackupKey, "inventory", "a new save is started", s._storage);
        if (main == DocOutcome::Unreadable) {
            // The customisations belong to the lost inventory's entries: keep them with it, not on the new
            // one.
            if (PlayerPrefs::HasKey(kAdditionalStorageKey)) {
                PlayerPrefs::SetString(AsideKey(kAdditionalStorageKey, "aside"),
                                       PlayerPrefs::GetString(kAdditionalStorageKey));
            }
            InitializeNewStorage();
            s.problem = StorageLoadProblem::StartedNew;
        } else {
            bool restored = main == DocOutcome::Restored;
            if (restored && PlayerPrefs::HasKey(kAdditionalStorageBackupKey)) {
                // The restored inventory goes with the customisations saved beside it, not with newer ones.
                if (PlayerPrefs::HasKey(kAdditionalStorageKey)) {
                    PlayerPrefs::SetString(AsideKey(kAdditionalStorageKey, "aside"),
                                           PlayerPrefs::GetString(kAdditionalStorageKey));
                }
                PlayerPrefs::SetString(kAdditionalStorageKey,
                                       PlayerPrefs::GetString(kAdditionalStorageBackupKey));
            }
            DocOutcome custom = DocOutcome::Read;
            if (PlayerPrefs::HasKey(kAdditionalStorageKey)) {
                custom = LoadDocument(kAdditionalStorageKey, kAdditionalStorageBackupKey, "customisations",
                                      "the customisations start empty", s._customStorage);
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
        }
    }

    s._points = PlayerPrefs::GetInt(kPointsKey, 0);
    s._countOfOpenCases = PlayerPrefs::GetInt(kCountKey, 0);
    CopyToBackup(kStorageKey, kStorageBackupKey);
    CopyToBackup(kAdditionalStorageKey, kAdditionalStorageBackupKey);
    // A recovery is taken to disk at once, so the kept-aside document and the repair survive a crash.
    if (flushNow) PlayerPrefs::Save();
}

void Storage::InitializeNewStorage() {
    State& s = S();
    s._storage = StorageMain{};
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

int Storage::AddItem(ItemType itemType, std::string_view id) {
    auto& items = S()._storage.storageItems;
    int storageId = 0;
    if (!items.empty() && items.back().storageId < std::numeric_limits<int>::max()) {
        storageId = items.back().storageId + 1;
    } else if (!items.empty()) {
        // Only a damaged save gets here; the id must still name this entry alone.
        std::vector<int> used;
        for (const StorageItem& e : items)
            if (e.storageId >= 0) used.push_back(e.storageId);
        std::sort(used.begin(), used.end());
        for (int u : used)
            if (u == storageId) ++storageId;
        engine::Debug::LogWarning(
            "The last inventory entry has the storage id " + std::to_string(items.back().storageId) +
            ", the largest there is; the new entry takes the free id " + std::to_string(storageId));
    }
    items.push_back(StorageItem{itemType, std::string(id), storageId});
    Save();
    return storageId;
}

bool Storage::RemoveEntry(int storageId) {
    auto& items = S()._storage.storageItems;
    if (items.empty()) return false;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const StorageItem& e) { return e.storageId == storageId; });
    if (it == items.end()) return false;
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
    for (int id : storageIds) ++wanted[id];
    std::unordered_map<int, int> taken;
    std::erase_if(S()._storage.storageItems, [&](const StorageItem& e) {
        auto it = wanted.find(e.storageId);
        if (it == wanted.end() || it->second == 0) return false;
        --it->second;
        ++taken[e.storageId];
        return true;
    });
    if (taken.empty()) return;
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

void Storage::AddMoney(float amount) {
    S()._storage.coins += amount;
    Save();
}

void Storage::RemoveMoney(float amount) {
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

void Storage::Save() {
    if (S().batchDepth > 0) {
        S().savePending = true;
        return;
    }
    WriteNow();
}

void Storage::WriteNow() {
    PlayerPrefs::SetString(kStorageKey, StorageJson(S()._storage));
    PlayerPrefs::SetString(kAdditionalStorageKey, CustomStorageJson(S()._customStorage));
    PlayerPrefs::Save();
}

Storage::Batch::Batch() {
    ++S().batchDepth;
}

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
        out += "{\"itemType\":";
        AppendInt(out, static_cast<int>(e.itemType));
        out += ",\"itemId\":";
        AppendString(out, e.itemId);
        out += ",\"storageId\":";
        AppendInt(out, e.storageId);
        out += '}';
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
        out += "{\"StorageId\":";
        AppendInt(out, d.StorageId);
        out += ",\"CustomName\":";
        AppendString(out, d.CustomName);
        out += ",\"StatTrak\":";
        AppendInt(out, d.StatTrak);
        out += ",\"CustomElementData\":[";
        bool firstElement = true;
        for (const CustomElementData& e : d.CustomElementData) {
            if (!firstElement) out += ',';
            firstElement = false;
            out += "{\"itemId\":";
            AppendInt(out, e.itemId);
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
    out += "]}";
    return out;
}
