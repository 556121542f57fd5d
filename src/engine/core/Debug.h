#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One log for the whole game: standard error, the log file in the data folder, and listeners (tests read it).
class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends to the file; past about 1 MB it moves to file.1 (file.2, file.3 for older ones, the oldest
    // dropped). A line repeated at once is written once, followed by how many times it came again.
    static void OpenLogFile(const std::filesystem::path& file);
    static void CloseLogFile();
    static void SetQuiet(bool quiet); // keeps stderr clean in tests and the driver

    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace engine
