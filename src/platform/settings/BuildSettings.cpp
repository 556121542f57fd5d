/*
 * Parses the build settings and keeps them in one process-wide slot, filled by the first read, a
 * reload or a direct replacement.
 */
#include "platform/settings/BuildSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/json/JsonUtility.h"

#include <optional>

namespace platform {
namespace {
std::optional<BuildSettings>& Loaded() {
    static std::optional<BuildSettings> loaded;
    return loaded;
}
} // namespace

BuildSettings BuildSettings::Parse(const std::string& text) {
    auto result = engine::json::FromJson<BuildSettings>(text);
    if (!result) {
        engine::Debug::LogError("The build settings cannot be read (" + result.error +
                                "); links and services are off");
        return {};
    }
    return *result;
}

void BuildSettings::Reload() {
    std::optional<std::string> text = engine::Resources::LoadText("settings");
    if (!text) {
        engine::Debug::LogError(
            "The build settings file settings.json is missing; links and services are off");
        // Storing defaults marks the slot as filled, so Current() can dereference it and does not
        // look for the missing file on each call.
        Loaded() = BuildSettings{};
        return;
    }
    Loaded() = Parse(*text);
}

const BuildSettings& BuildSettings::Current() {
    if (!Loaded()) Reload();
    // The reference points into the slot, so a later Reload() or Use() changes what a held
    // reference shows.
    return *Loaded();
}

void BuildSettings::Use(BuildSettings settings) {
    Loaded() = std::move(settings);
}

} // namespace platform
