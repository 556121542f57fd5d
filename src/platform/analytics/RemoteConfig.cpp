/*
 * Keeps the process-wide remote configuration service in one slot and turns its error codes into
 * names. Current fills an empty slot with a file-backed service, so a null given to Use takes
 * effect at the next Current.
 */
#include "platform/analytics/RemoteConfig.h"

#include "platform/analytics/FileRemoteConfig.h"

namespace platform {
namespace {
std::shared_ptr<RemoteConfig>& Installed() {
    static std::shared_ptr<RemoteConfig> installed;
    return installed;
}
} // namespace

std::string_view RemoteConfigErrorName(RemoteConfigError error) {
    switch (error) {
    case RemoteConfigError::None:
        return "None";
    case RemoteConfigError::ConfigUpdateUnavailable:
        return "ConfigUpdateUnavailable";
    case RemoteConfigError::ConfigUpdateMessageInvalid:
        return "ConfigUpdateMessageInvalid";
    case RemoteConfigError::ConfigUpdateNotFetched:
        return "ConfigUpdateNotFetched";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "Unknown";
}

// The reference carries no ownership: a later Use may destroy the service behind it, so ask again
// instead of keeping it.
RemoteConfig& RemoteConfig::Current() {
    auto& installed = Installed();
    if (!installed) installed = std::make_shared<FileRemoteConfig>();
    return *installed;
}

void RemoteConfig::Use(std::shared_ptr<RemoteConfig> remoteConfig) {
    Installed() = std::move(remoteConfig);
}

} // namespace platform
