#pragma once
// The analytics events a test run logged, read back from the game's analytics file.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One analytics event as the game logged it.
struct LoggedEvent {
    std::string name;
    std::map<std::string, std::variant<std::string, double>, std::less<>> params; // empty when it has none

    // The parameter's text; empty when it is missing or a number.
    std::string Text(std::string_view key) const;
    // The parameter's number; 0 when it is missing or a text.
    double Number(std::string_view key) const;
};

// Every event of the file, in order; a line that is not JSON fails the test and is left out.
std::vector<LoggedEvent> ReadLoggedEvents(const std::filesystem::path& file);
