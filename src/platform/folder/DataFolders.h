#pragma once
#include <filesystem>

namespace platform {

// The default save folder: $XDG_DATA_HOME/ironvale, else ~/.local/share/ironvale on systems that follow
// the XDG layout; where XDG is absent (Android, browsers, Windows, macOS, or no HOME at all) the folder
// SDL_GetPrefPath gives the game; the working folder as the last resort.
std::filesystem::path DefaultDataFolder();
// Where the log of a game on the default save folder goes: $XDG_STATE_HOME/ironvale, else
// ~/.local/state/ironvale; where XDG is absent, the default save folder itself.
std::filesystem::path DefaultStateFolder();

} // namespace platform
