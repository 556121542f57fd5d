#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/BrokenFile.h"
#include "engine/prefs/PrefsDatabase.h"

#include <bit>
#include <cstdint>
#include <set>

namespace engine {
namespace {

struct Store {
    PrefMap values;
    std::set<std::string, std::less<>> changed; // keys set or deleted since the last Save
    bool wipe = false;                          // DeleteAll since the last Save
    PrefsDatabase db;
    bool recovered = false;
    std::filesystem::path movedTo;
};

Store& S() {
    static Store store;
    return store;
}

// Floats compare by their bits, so writing -0 over 0 (or one NaN over another) still counts as a change.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

void Set(const std::string& key, PrefValue value) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.changed.insert(key);
}

template <class T> T Get(const std::string& key, T defaultValue) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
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

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    auto& s = S();
    if (s.db.IsOpen() && (!s.changed.empty() || s.wipe))
        Debug::LogWarning("PlayerPrefs: opening again drops the unsaved changes to " +
                          std::to_string(s.changed.size()) + " keys" + (s.wipe ? " and a DeleteAll" : ""));
    s.db.Close();
    s.values.clear();
    s.changed.clear();
    s.wipe = false;
    s.recovered = false;
    s.movedTo.clear();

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
        if (!MoveAside(file, result.reason)) return false;
        result = s.db.Open(file, s.values);
    }
    if (result.status == PrefsDatabase::Status::Unavailable) {
        // The player still sees their progress; only this run's changes cannot be kept.
        if (s.db.ReadOnly(file, s.values).status == PrefsDatabase::Status::Ok) {
            Debug::LogError("PlayerPrefs: cannot write the preference file " + file.string() + " (" +
                            result.reason + "); its " + std::to_string(s.values.size()) +
                            " values were read, and this run keeps its changes in memory only");
            return false;
        }
    }
    if (result.status != PrefsDatabase::Status::Ok) {
        Debug::LogError("PlayerPrefs: cannot use the preference file " + file.string() + ": " +
                        result.reason + "; this run keeps its settings in memory only");
        return false;
    }
    return true;
}

void PlayerPrefs::Close() {
    auto& s = S();
    if (!s.db.IsOpen()) return;
    Save();
    s.db.Close();
}

bool PlayerPrefs::IsOpen() {
    return S().db.IsOpen();
}
bool PlayerPrefs::RecoveredFromBrokenFile() {
    return S().recovered;
}
std::filesystem::path PlayerPrefs::BrokenFileMovedTo() {
    return S().movedTo;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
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
    if (s.values.erase(key) != 0) s.changed.insert(key);
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    s.values.clear();
    s.changed.clear();
    s.wipe = true;
}

bool PlayerPrefs::Save() {
    auto& s = S();
    if (!s.db.IsOpen()) {
        Debug::LogWarning(
            "PlayerPrefs: Save has no preference file to write to; the values stay in memory only");
        return false;
    }
    if (s.changed.empty() && !s.wipe) return true;

    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(s.changed.size());
    for (const std::string& key : s.changed) {
        auto it = s.values.find(key);
        changes.push_back({&key, it != s.values.end() ? &it->second : nullptr});
    }
    std::string error;
    if (!s.db.Write(s.wipe, changes, error)) {
        Debug::LogError("PlayerPrefs: Save failed (" + error + "); " + std::to_string(changes.size()) +
                        " changed keys stay in memory and the next Save tries again");
        return false;
    }
    s.changed.clear();
    s.wipe = false;
    return true;
}

} // namespace engine
