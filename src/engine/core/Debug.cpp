#include "engine/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::ofstream file;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Debug::Listener> listeners;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}
} // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::string line(message);
    if (!s.quiet) std::cerr << Prefix(level) << line << '\n';
    if (s.file.is_open()) {
        s.file << Prefix(level) << line << '\n';
        s.file.flush();
    }
    // A copy lets a listener remove itself while being told.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) listener(level, line);
}

void Debug::OpenLogFile(const std::filesystem::path& file) {
    auto& s = State();
    s.file.close();
    s.file.open(file, std::ios::app);
    if (!s.file) std::cerr << "warning: cannot write the log file " << file.string() << '\n';
}

void Debug::CloseLogFile() { State().file.close(); }
void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }

int Debug::AddListener(Listener listener) {
    auto& s = State();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) { State().listeners.erase(id); }

} // namespace engine
