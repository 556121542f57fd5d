#include "engine/core/Debug.h"
#include "engine/core/FileRotation.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {
// The log file is kept to about kRotateAt bytes and kKeptFiles older files beside it ("ironvale.log.1" is
// the newest), so no run, however noisy, can fill the disk.
constexpr std::uintmax_t kRotateAt = 1 << 20;
constexpr int kKeptFiles = 3;

struct LogState {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::string lastLine; // the last line written, so a line repeated at once is written only once
    long long repeats = 0;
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
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
// The file must be closed before it is renamed, and the size restarts with the new empty file.
void Rotate(LogState& s) {
    s.file.close();
    RotateNumbered(s.path, kKeptFiles);
    s.file.open(s.path, std::ios::trunc);
    s.size = 0;
}

void WriteLine(LogState& s, const std::string& line) {
    if (!s.quiet) std::cerr << line << '\n';
    if (!s.file.is_open()) return;
    // The + 1 is the newline. At size 1048570 a line of 10 characters would reach 1048581, past
    // 1048576, so the file rotates first. An empty file takes a line of any length, since rotating
    // it would gain nothing.
    if (s.size > 0 && s.size + line.size() + 1 > kRotateAt) Rotate(s);
    s.file << line << '\n';
    s.file.flush();
    s.size += line.size() + 1;
}

void WriteRepeats(LogState& s) {
    if (s.repeats == 0) return;
    long long n = s.repeats;
    // Reset before writing, so one run of repeats is reported once.
    s.repeats = 0;
    WriteLine(s, "(the line above was repeated " + std::to_string(n) +
                     (n == 1 ? " more time)" : " more times)"));
}

} // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::string line(message);
    std::string written = Prefix(level) + line;
    // The prefix is part of the comparison, so the same text at another level counts as a new
    // line.
    if (written == s.lastLine) {
        ++s.repeats;
    } else {
        WriteRepeats(s);
        WriteLine(s, written);
        s.lastLine = std::move(written);
    }
    // A copy lets a listener remove itself while being told.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners)
        listener(level, line);
}

void Debug::OpenLogFile(const std::filesystem::path& file) {
    auto& s = State();
    CloseLogFile();
    s.path = file;
    std::error_code ec;
    s.size = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    if (ec) s.size = 0;
    if (std::filesystem::is_symlink(file, ec)) {
        // Lines written through a link would land in whatever file it points to.
        std::cerr << "warning: the log file " << file.string()
                  << " is a symbolic link; the log is not written\n";
        return;
    }
    if (s.size >= kRotateAt) {
        Rotate(s);
    } else {
        s.file.open(file, std::ios::app);
    }
    if (!s.file) std::cerr << "warning: cannot write the log file " << file.string() << '\n';
}

void Debug::CloseLogFile() {
    auto& s = State();
    WriteRepeats(s);
    // Forgotten so that the next file gets its first line in full, even if it equals the last one
    // written here.
    s.lastLine.clear();
    s.file.close();
}
void Debug::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

int Debug::AddListener(Listener listener) {
    auto& s = State();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    State().listeners.erase(id);
}

} // namespace engine
