#pragma once
#include "platform/analytics/Analytics.h"

#include <filesystem>

namespace platform {

// The local analytics service: every event is one JSON line appended to analytics.jsonl in the data folder,
// {"time":"2026-12-23T10:00:00","event":"OpenBox3","params":{"screen_name":"Settings"}} (no "params" when
// there are none). The file is opened for each event, so a change of data folder is followed at once.
class FileAnalytics : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // With no folder the events go to the application's data folder of the moment.
    explicit FileAnalytics(std::filesystem::path folder = {});
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    std::filesystem::path file() const;
    // The line LogEvent writes, without its newline.
    static std::string FormatLine(const std::string& time, const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters);

  private:
    std::filesystem::path folder_;
    bool warned_ = false;
};

} // namespace platform
