#pragma once
#include "platform/analytics/Analytics.h"

#include <cstdint>
#include <filesystem>

namespace platform {

// The local analytics service: every event is one JSON line appended to analytics.jsonl in the data folder,
// {"time":"2026-12-23T10:00:00","event":"OpenBox3","params":{"screen_name":"Settings"}} (no "params" when
// there are none). The file is opened for each event, so a change of data folder is followed at once. It is
// kept to about kRotateAt bytes, with kKeptFiles older files beside it ("analytics.jsonl.1" the newest), so
// years of play cannot fill the disk.
class FileAnalytics : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kRotateAt = 1 << 20;
    static constexpr int kKeptFiles = 3;

    // With no folder the events go to the application's data folder of the moment.
    explicit FileAnalytics(std::filesystem::path folder = {}, std::uintmax_t rotateAt = kRotateAt);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    std::filesystem::path file() const;
    // The line LogEvent writes, without its newline.
    static std::string FormatLine(const std::string& time, const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters);

  private:
    std::filesystem::path folder_;
    std::uintmax_t rotateAt_;
    bool warned_ = false;
};

} // namespace platform
