/*
 * Keeps one shared service pointer that Current and Use both reach through Installed. Current
 * fills it when empty, so a reference from Current may dangle once Use replaces the service,
 * unless another owner keeps it alive.
 */
#include "platform/analytics/Analytics.h"

#include "platform/analytics/FileAnalytics.h"

namespace platform {
namespace {
std::shared_ptr<Analytics>& Installed() {
    static std::shared_ptr<Analytics> installed;
    return installed;
}
} // namespace

void Analytics::LogScreenView(const std::string& screenName) {
    LogEvent(kEventScreenView, {{kParameterScreenClass, screenName}, {kParameterScreenName, screenName}});
}

Analytics& Analytics::Current() {
    auto& installed = Installed();
    if (!installed) installed = std::make_shared<FileAnalytics>();
    return *installed;
}

void Analytics::Use(std::shared_ptr<Analytics> analytics) {
    Installed() = std::move(analytics);
}

} // namespace platform
