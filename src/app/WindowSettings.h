#pragma once
#include "engine/render/Window.h"

#include <filesystem>
#include <optional>

namespace app {

// The window's place and size between plays, kept in `window.json` in the data folder. A file that is missing
// or cannot be read gives nothing (the window opens centred at its default size) and is written anew at the
// end of the play.
inline constexpr const char* kWindowFile = "window.json";
std::optional<engine::render::WindowPlacement> LoadWindowPlacement(const std::filesystem::path& dataDir);
bool SaveWindowPlacement(const std::filesystem::path& dataDir,
                         const engine::render::WindowPlacement& placement);

} // namespace app
