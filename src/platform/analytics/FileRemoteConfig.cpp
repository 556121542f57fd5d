/*
 * Serves settings by key from a JSON file, keeping two sets of values: fetched_ is what the file
 * last gave, active_ is what GetString answers from. Fetch and CheckForUpdates fill fetched_;
 * Activate copies it to active_ and writes the cache, which LoadCache reads back once, on first
 * need. Callbacks wait in queue_ until Dispatch runs them. Dispatch also checks the file
 * periodically, but only after a Fetch or CheckForUpdates has recorded a signature in seen_ to
 * compare with.
 */
#include "platform/analytics/FileRemoteConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "platform/settings/BuildSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {
namespace {
using Json = nlohmann::json;

std::filesystem::path& FileOverride() {
    static std::filesystem::path file;
    return file;
}

// A configuration is a few kilobytes; anything near this is not one.
constexpr std::size_t kMostBytes = 4 << 20;
constexpr int kMostNesting = 64;

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why) {
    std::string text;
    if (!engine::ReadFileCapped(path, kMostBytes, text, why)) return std::nullopt;
    return text;
}

// The first pass finds added and changed keys, the second removed ones, so no key is listed twice.
// Going from {a:1, b:2} to {b:3, c:4} gives a, b and c.
std::vector<std::string> ChangedKeys(const FileRemoteConfig::Values& before,
                                     const FileRemoteConfig::Values& after) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != value) keys.push_back(key);
    }
    for (const auto& [key, value] : before)
        if (!after.contains(key)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}
} // namespace

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file, std::filesystem::path cacheFolder)
    : file_(std::move(file)), cacheFolder_(std::move(cacheFolder)) {
    // The override is copied once, here, so a later UseFile does not move an existing object. A
    // file passed to the constructor wins over it.
    if (file_.empty()) file_ = FileOverride();
}

void FileRemoteConfig::UseFile(std::filesystem::path file) {
    FileOverride() = std::move(file);
}

std::filesystem::path FileRemoteConfig::file() const {
    std::filesystem::path name =
        file_.empty() ? std::filesystem::path(BuildSettings::Current().remoteConfigFile) : file_;
    // An empty name must stay empty, because joined to the assets folder it would name the folder
    // itself and callers could not tell that no file is set.
    if (name.empty() || name.is_absolute()) return name;
    return engine::Application::assetsPath / name;
}

std::optional<FileRemoteConfig::Values> FileRemoteConfig::Parse(const std::string& text, std::string& error) {
    if (text.size() > kMostBytes) {
        error = "larger than " + std::to_string(kMostBytes) + " bytes";
        return std::nullopt;
    }
    // The depth is checked on the raw text, before the parser builds anything from it.
    if (!engine::JsonNestingAtMost(text, kMostNesting)) {
        error = "nested deeper than " + std::to_string(kMostNesting) + " levels";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object of keys and values";
        return std::nullopt;
    }
    Values values;
    // Strings are unwrapped because dump would leave their quotes on. {"a":"x","b":7,"c":[1, 2]}
    // gives x, 7 and [1,2], so the number 7 and the string "7" end up as the same value.
    for (const auto& [key, value] : j.items())
        values[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return values;
}

FileRemoteConfig::Signature FileRemoteConfig::Stat() const {
    Signature s;
    std::error_code ec;
    std::filesystem::path path = file();
    // A missing file gives the default signature, so a file that vanishes or comes back compares
    // as changed.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return s;
    s.exists = true;
    s.time = std::filesystem::last_write_time(path, ec);
    s.size = std::filesystem::file_size(path, ec);
    return s;
}

bool FileRemoteConfig::ReadFile(std::string& error) {
    std::filesystem::path path = file();
    if (path.empty()) {
        error = "no remote configuration file is set";
        return false;
    }
    std::string unreadable;
    auto text = ReadText(path, unreadable);
    if (!text) {
        error = "cannot read " + path.string() + " (" + unreadable + ")";
        return false;
    }
    std::string why;
    auto values = Parse(*text, why);
    if (!values) {
        error = path.string() + " is " + why;
        return false;
    }
    // Reached only after the whole text was read and parsed, so a failure leaves the earlier
    // fetched values untouched.
    fetched_ = std::move(*values);
    return true;
}

static std::filesystem::path CacheFile(const std::filesystem::path& folder) {
    const std::filesystem::path& f = folder.empty() ? engine::Application::persistentDataPath : folder;
    return f.empty() ? std::filesystem::path{} : f / FileRemoteConfig::kCacheFileName;
}

void FileRemoteConfig::LoadCache() {
    if (cacheLoaded_) return;
    // Set before the read, so a bad cache is tried and warned about once, not on every GetString.
    cacheLoaded_ = true;
    std::filesystem::path path = CacheFile(cacheFolder_);
    if (path.empty()) return;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link with a missing target still goes on to
    // the read instead of passing for a first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return; // nothing activated yet
    std::string unreadable;
    auto text = ReadText(path, unreadable);
    if (!text) {
        engine::Debug::LogWarning("Remote config: the cached values in " + path.string() +
                                  " cannot be read (" + unreadable + "); they are not used");
        return;
    }
    std::string why;
    if (auto values = Parse(*text, why))
        active_ = std::move(*values);
    else
        engine::Debug::LogWarning("Remote config: the cached values in " + path.string() + " are " + why +
                                  "; they are not used");
}

void FileRemoteConfig::WriteCache() {
    std::filesystem::path path = CacheFile(cacheFolder_);
    if (path.empty()) return;
    // Every value is saved as a JSON string, whatever it was in the source file. Parse returns
    // strings as they are, so the text survives the round trip: 7 is saved as "7" and read back as
    // 7.
    Json j = Json::object();
    for (const auto& [key, value] : active_)
        j[key] = value;
    std::string error;
    if (!engine::WriteFileAtomically(path, j.dump(-1, ' ', false, Json::error_handler_t::replace), error))
        engine::Debug::LogWarning("Remote config: the activated values are not cached (" + error +
                                  "); the previous cache is kept");
}

void FileRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Queue([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void FileRemoteConfig::Fetch(std::chrono::seconds, std::function<void(TaskStatus)> done) {
    // The file is the server, so every fetch reads it afresh whatever the cache expiration.
    LoadCache();
    std::string error;
    // Taken before the read, so a change made between the two still differs from seen_ at the next
    // check. Taken afterwards, it could go unnoticed.
    seen_ = Stat();
    watching_ = true;
    TaskStatus status = TaskStatus::Completed;
    if (!ReadFile(error)) {
        engine::Debug::LogWarning("Remote config: fetch failed: " + error +
                                  "; the last activated values stay");
        // Puts the fetched values back to the active ones, so an Activate that follows a failed
        // fetch finds no difference and changes nothing.
        fetched_ = active_;
        status = TaskStatus::Faulted;
    }
    Queue([done = std::move(done), status] {
        if (done) done(status);
    });
}

void FileRemoteConfig::Activate(std::function<void(TaskStatus, bool)> done) {
    LoadCache();
    // Comparing the whole maps lets an Activate without news skip the cache write and report
    // false.
    bool changed = fetched_ != active_;
    if (changed) {
        active_ = fetched_;
        WriteCache();
    }
    Queue([done = std::move(done), changed] {
        if (done) done(TaskStatus::Completed, changed);
    });
}

std::string FileRemoteConfig::GetString(const std::string& key) {
    LoadCache();
    auto it = active_.find(key);
    return it == active_.end() ? std::string{} : it->second;
}

void FileRemoteConfig::AddUpdateListener(const void* owner, UpdateListener listener) {
    listeners_.emplace_back(owner, std::move(listener));
}

void FileRemoteConfig::RemoveUpdateListener(const void* owner) {
    std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
}

// New values land in fetched_ only; GetString keeps its answers until Activate. An empty result
// means either no change or a failed read, and problem is written only in the second case.
std::vector<std::string> FileRemoteConfig::CheckForUpdates(std::string* problem) {
    // Recorded even if the read below fails, so the periodic check reports a broken file once and
    // not again until it changes.
    seen_ = Stat();
    watching_ = true;
    Values before = fetched_;
    std::string error;
    if (!ReadFile(error)) {
        engine::Debug::LogWarning("Remote config: " + error);
        if (problem) *problem = error;
        Notify(RemoteConfigError::ConfigUpdateMessageInvalid, {});
        return {};
    }
    std::vector<std::string> keys = ChangedKeys(before, fetched_);
    if (!keys.empty()) Notify(RemoteConfigError::None, keys);
    return keys;
}

void FileRemoteConfig::Notify(RemoteConfigError error, const std::vector<std::string>& keys) {
    for (const auto& entry : listeners_) {
        // A listener removed before its turn is not called.
        Queue([this, owner = entry.first, error, keys] {
            for (const auto& [o, listener] : listeners_)
                if (o == owner) {
                    UpdateListener call = listener; // the listener may add or remove listeners
                    call(error, keys);
                    // Leaves the loop at once, because the call may have changed listeners_ and
                    // made its iterators invalid.
                    return;
                }
        });
    }
}

void FileRemoteConfig::Dispatch() {
    // Completions queued by these completions wait for the next frame.
    std::vector<std::function<void()>> ready;
    // The swap keeps the loop on a vector of its own; a completion that calls Queue could
    // otherwise move the storage being walked.
    ready.swap(queue_);
    for (auto& completion : ready)
        completion();
    double now = engine::Time::unscaledTime;
    if (!watching_ || now < nextCheck_) return;
    // Counted from now, so a long stall leads to one check and not a burst. After a check at 5.0
    // the next is due at 6.0; if that frame comes at 9.2, it checks once and waits until 10.2.
    nextCheck_ = now + kCheckIntervalSeconds;
    if (Stat() != seen_) CheckForUpdates();
}

} // namespace platform
