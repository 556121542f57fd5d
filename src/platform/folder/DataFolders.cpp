/*
 * Picks the default save and log folders by trying candidates in order and taking the first that
 * gives a path. XdgFolder answers with an empty path when it has none, which sends both public
 * functions on to their next choice.
 */
#include "platform/folder/DataFolders.h"

#include <SDL.h>
#include <cstdlib>
#include <string>

namespace platform {
namespace {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
constexpr bool kXdgSystem = true;
#else
// macOS lands here as well, since its compilers do not define __unix__.
constexpr bool kXdgSystem = false;
#endif

std::string Variable(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to callers.
    return v ? v : "";
}

// $VARIABLE/ironvale, or ~/FALLBACK/ironvale; empty where XDG is absent. XDG ignores relative values.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (!kXdgSystem) return {};
    const std::filesystem::path set = Variable(variable);
    if (set.is_absolute()) return set / "ironvale";
    const std::string home = Variable("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / fallback / "ironvale";
}
} // namespace

std::filesystem::path DefaultDataFolder() {
    if (auto xdg = XdgFolder("XDG_DATA_HOME", ".local/share"); !xdg.empty()) return xdg;
    if (char* pref = SDL_GetPrefPath("", "ironvale")) {
        std::filesystem::path folder(pref);
        // SDL allocated the string, so it is freed here, after the path has copied it.
        SDL_free(pref);
        return folder;
    }
    return std::filesystem::path(".") / "ironvale";
}

std::filesystem::path DefaultStateFolder() {
    if (auto xdg = XdgFolder("XDG_STATE_HOME", ".local/state"); !xdg.empty()) return xdg;
    return DefaultDataFolder();
}

} // namespace platform
