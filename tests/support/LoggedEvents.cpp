/*
 * Reads the analytics file line by line into events and looks up their parameters by type.
 * Malformed input is reported as a test failure without ending the read, so the lines after it are
 * still checked.
 */
#include "support/LoggedEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

std::string LoggedEvent::Text(std::string_view key) const {
    auto it = params.find(key);
    if (it == params.end()) return "";
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : "";
}

double LoggedEvent::Number(std::string_view key) const {
    auto it = params.find(key);
    if (it == params.end()) return 0;
    const auto* number = std::get_if<double>(&it->second);
    return number ? *number : 0;
}

std::vector<LoggedEvent> ReadLoggedEvents(const std::filesystem::path& file) {
    std::vector<LoggedEvent> events;
    // A file that cannot be opened yields no lines, so the result is empty and no failure is added
    // here.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception; a blank line ends up there too.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ADD_FAILURE() << "analytics line is not a JSON object: " << line;
            continue;
        }
        LoggedEvent event{j.value("event", ""), {}};
        const nlohmann::json params = j.value("params", nlohmann::json::object());
        for (const auto& [key, value] : params.items()) {
            if (value.is_string())
                event.params[key] = value.get<std::string>();
            else if (value.is_number())
                event.params[key] = value.get<double>();
            else
                ADD_FAILURE() << "analytics parameter \"" << key
                              << "\" is neither a text nor a number: " << line;
        }
        events.push_back(std::move(event));
    }
    return events;
}
