/*
 * Registers a listener with the engine's log for the object's lifetime, so a test can search or
 * count what was written in between.
 */
#pragma once
#include "engine/core/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& line) {
            lines.push_back(line);
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    ~LogCapture() { engine::Debug::RemoveListener(id_); }
    // The listener holds this object's address, and the destructor removes it by id; a copy would
    // remove the same id again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;
    std::vector<std::string> errors;

  private:
    int id_ = 0;
};
