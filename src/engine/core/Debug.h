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

    static void OpenLogFile(const std::filesystem::path& file);
    static void CloseLogFile();
    static void SetQuiet(bool quiet); // keeps stderr clean in tests and the driver

    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace engine
