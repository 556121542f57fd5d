/*
 * Keeps the window's placement as a small JSON object between plays. Loading is all or nothing for
 * position and size: one unusable number discards the whole placement, while an unusable
 * fullscreen flag only counts as false. Saving goes through a temporary file, and a failure it
 * detects is both logged and returned.
 */
#include "app/WindowSettings.h"

#include "engine/core/Debug.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace app {

std::optional<engine::render::WindowPlacement> LoadWindowPlacement(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / kWindowFile);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text gives a discarded value, which is not an object, so
    // the checks below refuse it.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // A number with a fraction, such as 800.5, or a quoted one fails this test just as a missing
    // key does.
    auto whole = [&](const char* key) {
        return doc.is_object() && doc.contains(key) && doc[key].is_number_integer();
    };
    if (!whole("x") || !whole("y") || !whole("width") || !whole("height")) {
        engine::Debug::LogWarning(std::string(kWindowFile) +
                                  " cannot be read; the window opens at its default place");
        return std::nullopt;
    }
    engine::render::WindowPlacement p;
    p.position = {doc["x"].get<int>(), doc["y"].get<int>()};
    p.size = {doc["width"].get<int>(), doc["height"].get<int>()};
    p.fullscreen =
        doc.contains("fullscreen") && doc["fullscreen"].is_boolean() && doc["fullscreen"].get<bool>();
    // Both limits are themselves allowed: 100x100 passes, 99x600 is refused.
    if (p.size.x < 100 || p.size.y < 100 || p.size.x > 16384 || p.size.y > 16384) {
        engine::Debug::LogWarning(std::string(kWindowFile) +
                                  " holds a size no window can have; it is left out");
        return std::nullopt;
    }
    return p;
}

bool SaveWindowPlacement(const std::filesystem::path& dataDir, const engine::render::WindowPlacement& p) {
    nlohmann::json doc = {{"x", p.position.x},
                          {"y", p.position.y},
                          {"width", p.size.x},
                          {"height", p.size.y},
                          {"fullscreen", p.fullscreen}};
    // Written beside and renamed over, so a play killed while writing keeps the last good file.
    const std::filesystem::path file = dataDir / kWindowFile, part = dataDir / "window.json.tmp";
    {
        // The block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(part, std::ios::trunc);
        out << doc.dump() << '\n';
        if (!out) {
            engine::Debug::LogWarning("The window's place could not be kept: " + part.string() +
                                      " cannot be written");
            return false;
        }
    }
    // Taking an error code makes a failed rename report here instead of throwing.
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) engine::Debug::LogWarning("The window's place could not be kept: " + ec.message());
    return !ec;
}

} // namespace app
