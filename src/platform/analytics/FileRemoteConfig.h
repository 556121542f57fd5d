#pragma once
#include "platform/analytics/RemoteConfig.h"

#include <filesystem>
#include <map>
#include <optional>

namespace platform {

// The local remote configuration: the "server" is a JSON file of keys and values, named by the build
// settings (relative names are taken from assets/) or by UseFile. A string value is the key's value as is;
// any other JSON value stands for its compact text, so a document can be written inline. Fetching reads the
// file; activating makes those values current and keeps a copy in the data folder, which serves when the
// file cannot be read. While the game runs the file is looked at once a second and every listener hears
// the keys whose values changed.
class FileRemoteConfig : public RemoteConfig {
  public:
    static constexpr const char* kCacheFileName = "remote_config_cache.json";
    static constexpr double kCheckIntervalSeconds = 1.0;

    using Values = std::map<std::string, std::string>;

    // An empty file means the one the build settings name; an empty cache folder means the data folder.
    explicit FileRemoteConfig(std::filesystem::path file = {}, std::filesystem::path cacheFolder = {});

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done) override;
    void Activate(std::function<void(TaskStatus, bool activated)> done) override;
    std::string GetString(const std::string& key) override;
    void AddUpdateListener(const void* owner, UpdateListener listener) override;
    void RemoveUpdateListener(const void* owner) override;
    std::vector<std::string> CheckForUpdates(std::string* problem = nullptr) override;
    void Dispatch() override;
    bool Pending() const override { return !queue_.empty(); }

    std::filesystem::path file() const;
    // Reads a configuration document; nothing (with the reason) when it is not a JSON object.
    static std::optional<Values> Parse(const std::string& text, std::string& error);
    // The file every new FileRemoteConfig reads instead of the build setting's (the command line's
    // --remote-config); empty restores the setting.
    static void UseFile(std::filesystem::path file);

  private:
    struct Signature {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Signature&) const = default;
    };
    Signature Stat() const;
    // Reads the file into the fetched values; false (with a log line) when it cannot be read.
    bool ReadFile(std::string& error);
    void LoadCache();
    void WriteCache();
    void Notify(RemoteConfigError error, const std::vector<std::string>& keys);
    void Queue(std::function<void()> completion) { queue_.push_back(std::move(completion)); }

    std::filesystem::path file_;
    std::filesystem::path cacheFolder_;
    Values fetched_;
    Values active_;
    bool cacheLoaded_ = false;
    Signature seen_;
    bool watching_ = false; // the first fetch sets what later checks compare with
    double nextCheck_ = 0;
    std::vector<std::function<void()>> queue_;
    std::vector<std::pair<const void*, UpdateListener>> listeners_;
};

} // namespace platform
