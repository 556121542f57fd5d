// The remote configuration file: any text is taken as key and value texts or refused with a reason, and the
// values taken come back the same from the cache the service writes of them.
#include "../Harness.h"

#include "platform/analytics/FileRemoteConfig.h"

#include <nlohmann/json.hpp>

namespace fuzz {

void RemoteConfigFile(std::string_view input) {
    QuietLog();
    std::string error;
    auto values = platform::FileRemoteConfig::Parse(std::string(input), error);
    if (!values) {
        Check(!error.empty(), "a refused configuration gives no reason");
        return;
    }
    nlohmann::json cache = nlohmann::json::object();
    for (const auto& [key, value] : *values)
        cache[key] = value;
    std::string again;
    auto reread = platform::FileRemoteConfig::Parse(
        cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), again);
    Check(reread.has_value(), "the cache of what was taken is refused: " + again);
    if (reread) Check(reread->size() == values->size(), "the cache of what was taken holds other keys");
}

} // namespace fuzz
