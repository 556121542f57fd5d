/*
 * Appends each logged event as one JSON line to a file, and rotates that file when the next line
 * would push it past the limit. LogEvent asks file() for the target, has FormatLine build the
 * text, then opens, writes and closes within the one call. A failure is not reported to the
 * caller: the event is dropped, and warned_ limits the log to one warning per run of failures.
 */
#include "platform/analytics/FileAnalytics.h"

#include "engine/core/Debug.h"
#include "engine/core/FileRotation.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace platform {

FileAnalytics::FileAnalytics(std::filesystem::path folder, std::uintmax_t rotateAt)
    : folder_(std::move(folder)), rotateAt_(rotateAt) {}

std::filesystem::path FileAnalytics::file() const {
    const std::filesystem::path& folder = folder_.empty() ? engine::Application::persistentDataPath : folder_;
    return folder.empty() ? std::filesystem::path{} : folder / kFileName;
}

std::string FileAnalytics::FormatLine(const std::string& time, const std::string& name,
                                      const std::vector<AnalyticsParameter>& parameters) {
    // An ordered document keeps its keys as inserted, so the time comes first and the parameters
    // stay in the caller's order.
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = name;
    if (!parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& p : parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["params"] = std::move(params);
    }
    // Odd bytes in a name must not make the line unreadable, so invalid UTF-8 is replaced.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::filesystem::path target = file();
    if (target.empty()) {
        if (!warned_)
            engine::Debug::LogWarning("Analytics has no data folder; event \"" + name + "\" is dropped");
        warned_ = true;
        return;
    }
    std::string line = FormatLine(engine::Clock::FormatIso(engine::Clock::Now()), name, parameters);
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(target, ec);
    // The + 1 is the newline added below. With a limit of 100 and a file of 80 bytes, a line of 19
    // still fits, while a line of 20 rotates first. A missing file sets ec and skips this.
    if (!ec && size > 0 && size + line.size() + 1 > rotateAt_) engine::RotateNumbered(target, kKeptFiles);
    // Opened without following a symbolic link, so an event never lands in a file the link points to.
    line += '\n';
    int fd = engine::OpenForAppend(target);
    bool written = fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // close can report a delayed write error, so it counts as a failed write too.
    if (fd >= 0 && close(fd) != 0) written = false;
    if (!written) {
        if (!warned_)
            engine::Debug::LogWarning("Analytics cannot write " + target.string() + " (" +
                                      std::strerror(errno) + "); events are dropped");
        warned_ = true;
        return;
    }
    // A success rearms the warning for the next failure.
    warned_ = false;
}

} // namespace platform
