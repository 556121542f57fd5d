#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How an asynchronous service task ended.
enum class TaskStatus { Completed, Faulted, Canceled };
// What the client's dependency check found.
enum class DependencyStatus { Available, UnavailableOther };
// Why a configuration update could not be listened to; None is a good update.
enum class RemoteConfigError {
    None,
    ConfigUpdateUnavailable,
    ConfigUpdateMessageInvalid,
    ConfigUpdateNotFetched
};
std::string_view RemoteConfigErrorName(RemoteConfigError error);

// The remote configuration service: values are fetched, then activated, then read by key; a listener hears
// of updates pushed while the game runs. Completions and listeners always run later, on the main thread,
// from Dispatch, never inside the call that started them.
class RemoteConfig {
  public:
    using UpdateListener = std::function<void(RemoteConfigError error, const std::vector<std::string>& keys)>;

    virtual ~RemoteConfig() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done) = 0;
    // Makes the fetched values the ones GetString reads; `activated` is false when nothing changed.
    virtual void Activate(std::function<void(TaskStatus, bool activated)> done) = 0;
    // The active value of a key; empty when the key has none.
    virtual std::string GetString(const std::string& key) = 0;
    virtual void AddUpdateListener(const void* owner, UpdateListener listener) = 0;
    virtual void RemoveUpdateListener(const void* owner) = 0;
    // Looks for pushed changes now instead of at the next periodic check; the keys that changed.
    // `problem`, when given, receives why the source could not be read.
    virtual std::vector<std::string> CheckForUpdates(std::string* problem = nullptr) = 0;
    // Runs the completions that are ready and the periodic update check; called once per frame.
    virtual void Dispatch() = 0;
    // Whether completions are still waiting for Dispatch.
    virtual bool Pending() const = 0;

    // The installed service; the file-backed one until something else is installed.
    static RemoteConfig& Current();
    // Installs a service; null puts the file-backed one back.
    static void Use(std::shared_ptr<RemoteConfig> remoteConfig);
};

} // namespace platform
